// TextManager: the text catalogue. Every text the game composes is looked up here by id in the
// current language; the first catalogue set up stays for the whole run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/TextEntry.h"

namespace game {

class TextManager : public vx::Component {
 public:
  static vx::Ref<TextManager> instance;  // empty until the first catalogue is set up
  static constexpr const char* kLanguageKey = "Lang";

  std::vector<TextEntry> textEntries;  // catalogue order; the first of duplicate ids wins
  int currentLanguage = 0;             // 0 English, 1 German; the authored value is the default

  // Reads stored "Lang" (default: currentLanguage); a second catalogue then removes itself.
  void Awake() override;

  // The text of `id` in the current language; empty (no error) for an unknown id or a language
  // the entry does not carry. A linear scan in catalogue order, by design: the catalogue is small.
  const std::string& GetText(std::string_view id) const;
  // Switches the language (the stored setting is the chooser's business) and relabels the
  // windows that follow the language at once.
  void SetCurrentLanguage(int lang);
  int GetCurrentLanguage() const { return currentLanguage; }

  // Windows that relabel at once on a language change (the garage) register here.
  static std::vector<std::function<void()>> languageListeners;

  // Desktop builds word their texts for mouse and keys: an entry's "en_desktop"/"de_desktop"
  // texts replace "en"/"de" where given ("click" where a phone says "tap"). Set before loading.
  static inline bool desktopWording = false;

  // Reads texts.json; false and *error naming file, entry and field when it is broken.
  static bool LoadCatalogue(const std::filesystem::path& file, std::vector<TextEntry>& out, std::string* error);
};

}  // namespace game
