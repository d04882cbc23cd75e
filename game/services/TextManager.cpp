// TextManager: set-up, lookup, language switch and the reader of texts.json.
#include "game/services/TextManager.h"

#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/CatalogueFile.h"

namespace game {

vx::Ref<TextManager> TextManager::instance;
std::vector<std::function<void()>> TextManager::languageListeners;

void TextManager::Awake() {
  currentLanguage = vx::PlayerPrefs::GetInt(kLanguageKey, currentLanguage);
  if (TextManager* live = instance.Get(); live && live != this) {
    vx::Destroy(this);
    return;
  }
  instance = this;
  vx::DontDestroyOnLoad(gameObject());
}

const std::string& TextManager::GetText(const std::string& id) const {
  static const std::string kNoText;
  for (const TextEntry& entry : textEntries) {
    if (entry.id != id) continue;
    if (currentLanguage < 0 || static_cast<std::size_t>(currentLanguage) >= entry.text.size()) return kNoText;
    return entry.text[static_cast<std::size_t>(currentLanguage)];
  }
  return kNoText;
}

void TextManager::SetCurrentLanguage(int lang) {
  currentLanguage = lang;
  // A copy: a listener may unregister itself while being told.
  const auto listeners = languageListeners;
  for (const auto& listener : listeners)
    if (listener) listener();
}

namespace {
struct TextRow {
  std::string id, en, de;
  template <class V> void VisitFields(V&& v) {
    v("id", id);
    v("en", en);
    v("de", de);
  }
};
}  // namespace

bool TextManager::LoadCatalogue(const std::filesystem::path& file, std::vector<TextEntry>& out, std::string* error) {
  CatalogueFile cat(file);
  std::vector<TextRow> rows;
  if (cat.ReadList("texts", rows, /*idsArePositions=*/false, 1)) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string where = "texts[" + std::to_string(i) + "]";
      if (rows[i].id.empty()) {
        cat.Fail(where + ".id", "empty");
        break;
      }
      const std::string named = where + " (\"" + rows[i].id + "\")";
      if (!cat.RequireText(named + ".en", rows[i].en) || !cat.RequireText(named + ".de", rows[i].de)) break;
    }
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  out.clear();
  out.reserve(rows.size());
  for (TextRow& row : rows) out.push_back({std::move(row.id), {std::move(row.en), std::move(row.de)}});
  return true;
}

}  // namespace game
