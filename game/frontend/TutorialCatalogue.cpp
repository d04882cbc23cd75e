// TutorialCatalogue: the strict reading of the tutorials file.
#include "game/frontend/TutorialCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/SoundFolder.h"
#include "game/state/CatalogueFile.h"

namespace game {
namespace {

using nlohmann::json;

// Turns the tutorials file into checked records, or into one message about the first problem met.
// Load gives each entry its own Reader, whose typed getters fill a field or fail with its path,
// and then checks the predecessors in a second pass. Authored keeps one result for the whole run,
// and ForScene picks records out of a catalogue by scene.
struct Reader {
  const json& entry;
  std::string where;
  std::string* error;
  // Returns false so that a getter can return it directly. The error pointer is written without a
  // test, so callers must pass a real string.
  bool Fail(const char* field, const std::string& problem) {
    *error = where + "." + field + ": " + problem;
    return false;
  }
  bool Str(const char* f, std::string& out) {
    auto it = entry.find(f);
    if (it == entry.end() || !it->is_string()) return Fail(f, "missing or not a text");
    out = it->get<std::string>();
    return true;
  }
  bool Int(const char* f, int& out) {
    auto it = entry.find(f);
    // No conversion takes place: 3.0 and "3" are both refused.
    if (it == entry.end() || !it->is_number_integer()) return Fail(f, "missing or not a whole number");
    out = it->get<int>();
    return true;
  }
  bool Bool(const char* f, bool& out) {
    auto it = entry.find(f);
    if (it == entry.end() || !it->is_boolean()) return Fail(f, "missing or not true/false");
    out = it->get<bool>();
    return true;
  }
};

}  // namespace

std::optional<TutorialCatalogue> TutorialCatalogue::Load(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  const std::string shown = file.string();
  // Read like every catalogue: regular files only, size and nesting bounded, reasons named.
  CatalogueFile file_(file);
  if (!file_.ok()) {
    *error = file_.Error();
    return std::nullopt;
  }
  const json& doc = file_.Document();
  auto list = doc.find("tutorials");
  // An empty list is an error too, so a loaded catalogue holds at least one tutorial.
  if (list == doc.end() || !list->is_array() || list->empty()) {
    *error = shown + ": needs a non-empty list \"tutorials\"";
    return std::nullopt;
  }
  TutorialCatalogue cat;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    TutorialRecord t;
    // The index counts from 0, so a bad scene in the third entry is reported at
    // tutorials[2].scene.
    Reader r{e, shown + ": tutorials[" + std::to_string(i) + "]", error};
    if (!e.is_object()) {
      *error = r.where + ": is not an object";
      return std::nullopt;
    }
    // The chain stops at the first failing getter, so the message names that field and no later
    // one overwrites it.
    if (!r.Str("tutorialID", t.tutorialID) || !r.Str("prevTutorialID", t.prevTutorialID) || !r.Str("scene", t.scene) ||
        !r.Int("tutorialSteps", t.tutorialSteps) || !r.Int("unlockStep", t.unlockStep) ||
        !r.Bool("frezzeTime", t.frezzeTime))
      return std::nullopt;
    // The comma drops Fail's false after the message is written, and nullopt is what gets
    // returned.
    if (t.tutorialID.empty()) return r.Fail("tutorialID", "is empty"), std::nullopt;
    if (t.scene != "ControlRoom" && t.scene != "Route") return r.Fail("scene", "is not ControlRoom or Route"), std::nullopt;
    if (t.tutorialSteps < 1) return r.Fail("tutorialSteps", "must be at least 1"), std::nullopt;
    // With 3 steps only 0, 1 and 2 pass. Tutorial::SetTutStep never reaches a step outside that
    // range, so the panels would stay locked and the tutorial would never be stored as done.
    if (t.unlockStep < 0 || t.unlockStep >= t.tutorialSteps)
      return r.Fail("unlockStep", "must be a step of the tutorial (0 to tutorialSteps - 1)"), std::nullopt;
    auto w = e.find("windowIDs");
    if (w == e.end() || !w->is_array()) return r.Fail("windowIDs", "missing or not a list"), std::nullopt;
    for (size_t k = 0; k < w->size(); ++k) {
      // The type test comes first because get<int>() throws on a text.
      if (!(*w)[k].is_number_integer() || (*w)[k].get<int>() < -1 || (*w)[k].get<int>() > kLastWindow)
        return r.Fail(("windowIDs[" + std::to_string(k) + "]").c_str(), "must be -1 or a window 0 to 6"), std::nullopt;
      t.windowIDs.push_back((*w)[k].get<int>());
    }
    // Extra entries are accepted; 3 steps need 3 or more.
    if (static_cast<int>(t.windowIDs.size()) < t.tutorialSteps)
      return r.Fail("windowIDs", "needs one entry per step"), std::nullopt;
    auto l = e.find("lockPanels");
    if (l == e.end() || !l->is_array()) return r.Fail("lockPanels", "missing or not a list"), std::nullopt;
    for (const json& p : *l) {
      if (!p.is_string()) return r.Fail("lockPanels", "holds something that is not a text"), std::nullopt;
      t.lockPanels.push_back(p.get<std::string>());
    }
    // Two tutorials with one id would share a done state. Only earlier entries are compared, so
    // the later duplicate is the one reported.
    for (const TutorialRecord& other : cat.tutorials_)
      if (other.tutorialID == t.tutorialID) return r.Fail("tutorialID", "is used twice"), std::nullopt;
    cat.tutorials_.push_back(std::move(t));
  }
  // Done after all entries are read, so a predecessor may stand later in the file than the
  // tutorial that names it.
  for (size_t i = 0; i < cat.tutorials_.size(); ++i) {
    const std::string& prev = cat.tutorials_[i].prevTutorialID;
    bool known = prev.empty();
    for (const TutorialRecord& other : cat.tutorials_) known = known || other.tutorialID == prev;
    if (!known) {
      *error = shown + ": tutorials[" + std::to_string(i) + "].prevTutorialID: names no tutorial";
      return std::nullopt;
    }
  }
  return cat;
}

const TutorialCatalogue* TutorialCatalogue::Authored() {
  static std::optional<TutorialCatalogue> cat;
  // Remembers a failed attempt as well, so a broken file is read and logged once and later calls
  // just return nullptr.
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string error;
    cat = Load(AuthoredDataFolder(), &error);
    if (!cat) vx::Log::Error("Tutorials: ", error);
  }
  return cat ? &*cat : nullptr;
}

// The pointers lead into tutorials_, so the catalogue must outlive them. They keep the file's
// order, and a scene without tutorials gives an empty list.
std::vector<const TutorialRecord*> TutorialCatalogue::ForScene(const std::string& scene) const {
  std::vector<const TutorialRecord*> out;
  for (const TutorialRecord& t : tutorials_)
    if (t.scene == scene) out.push_back(&t);
  return out;
}

}  // namespace game
