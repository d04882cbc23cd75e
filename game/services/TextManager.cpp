// TextManager: set-up, lookup, language switch and the reader of texts.json.
#include "game/services/TextManager.h"

#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/CatalogueFile.h"

namespace game {

// Finds the game's texts by id in the current language. LoadCatalogue reads the JSON into rows,
// checks them and turns each into an entry whose texts stand in the order English, German, which
// is what makes currentLanguage usable as an index. Awake takes over the stored language and
// claims instance; SetCurrentLanguage changes the number and then calls the listeners.
vx::Ref<TextManager> TextManager::instance;
std::vector<std::function<void()>> TextManager::languageListeners;

void TextManager::Awake() {
  currentLanguage = vx::PlayerPrefs::GetInt(kLanguageKey, currentLanguage);
  if (TextManager* live = instance.Get(); live && live != this) {
    // Destroys this component, not its game object, and returns before instance is touched.
    vx::Destroy(this);
    return;
  }
  instance = this;
  vx::DontDestroyOnLoad(gameObject());
}

const std::string& TextManager::GetText(std::string_view id) const {
  // Static because the function returns a reference, which would dangle if it led to a local
  // string.
  static const std::string kNoText;
  for (const TextEntry& entry : textEntries) {
    if (entry.id != id) continue;
    // The first entry with the id decides, even if it lacks the language; a later duplicate is not
    // tried. With two texts, language 2 gives the empty string.
    if (currentLanguage < 0 || static_cast<std::size_t>(currentLanguage) >= entry.text.size()) return kNoText;
    return entry.text[static_cast<std::size_t>(currentLanguage)];
  }
  return kNoText;
}

void TextManager::SetCurrentLanguage(int lang) {
  // Set before the listeners run, so their GetText calls already return the new language.
  currentLanguage = lang;
  // A copy: a listener may unregister itself while being told.
  const auto listeners = languageListeners;
  // A listener added during this loop is first told at the next change, and one removed during it
  // is still told this time.
  for (const auto& listener : listeners)
    if (listener) listener();
}

namespace {
struct TextRow {
  std::string id, en, de;
  std::string enDesktop, deDesktop;  // optional desktop wording
};

// The optional member `key` of a text entry: absent is fine, anything but a string is an error.
bool OptionalText(CatalogueFile& cat, const Json& entry, const std::string& where, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->is_string()) return cat.Fail(where + "." + key, "expected a string");
  out = it->get<std::string>();
  return cat.RequireText(where + "." + key, out);
}

bool ReadTextRow(CatalogueFile& cat, const Json& entry, std::size_t i, TextRow& row) {
  const std::string where = "texts[" + std::to_string(i) + "]";
  if (!entry.is_object()) return cat.Fail(where, "expected an object");
  // All three must be known to exist as strings before the reads below: operator[] on a const
  // object needs the key to be present, and get throws on another type.
  for (const char* key : {"id", "en", "de"}) {
    auto it = entry.find(key);
    if (it == entry.end()) return cat.Fail(where + "." + key, "missing");
    if (!it->is_string()) return cat.Fail(where + "." + key, "expected a string");
  }
  row.id = entry["id"].get<std::string>();
  if (row.id.empty()) return cat.Fail(where + ".id", "empty");
  const std::string named = where + " (\"" + row.id + "\")";
  // Unknown members are errors, so a misspelt optional key such as "en_dekstop" is reported
  // instead of being silently ignored.
  for (const auto& [name, value] : entry.items())
    if (name != "id" && name != "en" && name != "de" && name != "en_desktop" && name != "de_desktop")
      return cat.Fail(named, "has no member '" + name + "'");
  row.en = entry["en"].get<std::string>();
  row.de = entry["de"].get<std::string>();
  return cat.RequireText(named + ".en", row.en) && cat.RequireText(named + ".de", row.de) &&
         OptionalText(cat, entry, named, "en_desktop", row.enDesktop) &&
         OptionalText(cat, entry, named, "de_desktop", row.deDesktop);
}
}  // namespace

bool TextManager::LoadCatalogue(const std::filesystem::path& file, std::vector<TextEntry>& out, std::string* error) {
  CatalogueFile cat(file);
  std::vector<TextRow> rows;
  if (const Json* list = cat.List("texts", 1)) {
    rows.resize(list->size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!ReadTextRow(cat, (*list)[i], i, rows[i])) break;
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  // The caller's list is cleared only after the whole file has passed, so a failed load leaves it
  // as it was.
  out.clear();
  out.reserve(rows.size());
  for (TextRow& row : rows) {
    // Each language is replaced on its own: an entry with only "en_desktop" keeps its "de" text.
    // The choice is made here, so changing desktopWording later does not alter loaded entries.
    if (desktopWording && !row.enDesktop.empty()) row.en = std::move(row.enDesktop);
    if (desktopWording && !row.deDesktop.empty()) row.de = std::move(row.deDesktop);
    out.push_back({std::move(row.id), {std::move(row.en), std::move(row.de)}});
  }
  return true;
}

}  // namespace game
