// TutorialCatalogue: the checks of data/tutorials.json on top of CatalogueFile's strict reading.
#include "game/frontend/TutorialCatalogue.h"

#include <set>

#include "game/state/CatalogueFile.h"

namespace game {
namespace {
std::vector<TutorialCatalogue::Entry>& Store() {
  static std::vector<TutorialCatalogue::Entry> entries;
  return entries;
}
}  // namespace

std::optional<std::vector<TutorialCatalogue::Entry>> TutorialCatalogue::Load(const std::filesystem::path& file,
                                                                            std::string* error) {
  CatalogueFile cat(file);
  std::vector<Entry> entries;
  if (cat.ReadList("tutorials", entries, /*idsArePositions=*/false, 1)) {
    std::set<std::string> ids;
    for (const Entry& e : entries) ids.insert(e.tutorialID);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < entries.size() && cat.ok(); ++i) {
      const Entry& e = entries[i];
      const std::string where = "tutorials[" + std::to_string(i) + "]" +
                                (e.tutorialID.empty() ? "" : " (\"" + e.tutorialID + "\")");
      if (e.tutorialID.empty()) cat.Fail(where + ".tutorialID", "empty");
      else if (!seen.insert(e.tutorialID).second) cat.Fail(where + ".tutorialID", "used twice");
      else if (!e.prevTutorialID.empty() && (e.prevTutorialID == e.tutorialID || !ids.count(e.prevTutorialID)))
        cat.Fail(where + ".prevTutorialID", "\"" + e.prevTutorialID + "\" is not another tutorial of this file");
      else if (e.tutorialSteps < 1 || e.tutorialSteps > 100) cat.Fail(where + ".tutorialSteps", "must lie in 1..100");
      else if (e.unlockStep < 0 || e.unlockStep >= e.tutorialSteps)
        cat.Fail(where + ".unlockStep", "must lie in 0..tutorialSteps-1");
      else if (e.windowIDs.size() < static_cast<std::size_t>(e.tutorialSteps))
        cat.Fail(where + ".windowIDs", "holds " + std::to_string(e.windowIDs.size()) + " entries, needs one per step (" +
                                           std::to_string(e.tutorialSteps) + ")");
      for (std::size_t w = 0; w < e.windowIDs.size() && cat.ok(); ++w)
        if (e.windowIDs[w] < -1 || e.windowIDs[w] > kLastWindow)
          cat.Fail(where + ".windowIDs[" + std::to_string(w) + "]", "must be a window 0..6 or -1");
    }
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return std::nullopt;
  }
  return entries;
}

const std::vector<TutorialCatalogue::Entry>& TutorialCatalogue::Loaded() { return Store(); }
void TutorialCatalogue::SetLoaded(std::vector<Entry> entries) { Store() = std::move(entries); }

}  // namespace game
