// TutorialCatalogue: the authored tutorials (data/tutorials.json), read and checked at start like
// every other catalogue, so a missing or broken file stops the start naming file, entry and field
// instead of leaving the tutorials silently out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class TutorialCatalogue {
 public:
  // One tutorial as authored; the scene fields (text label, lock panels) come from the scene.
  struct Entry {
    std::string tutorialID, prevTutorialID, scene;
    int tutorialSteps = 0, unlockStep = 0;
    std::vector<int> windowIDs;
    bool frezzeTime = false;
    template <class V> void VisitFields(V&& v) {
      v("tutorialID", tutorialID);
      v("prevTutorialID", prevTutorialID);
      v("scene", scene);
      v("tutorialSteps", tutorialSteps);
      v("unlockStep", unlockStep);
      v("windowIDs", windowIDs);
      v("frezzeTime", frezzeTime);
    }
  };

  // The control room's windows are 0..6; -1 leaves them as they are.
  static constexpr int kLastWindow = 6;

  // Reads and checks `file`: ids unique and not empty, a predecessor that exists, at least one
  // step, the unlock step within the steps, a window (or -1) for every step. Nullopt with
  // *error naming file, entry and field otherwise.
  static std::optional<std::vector<Entry>> Load(const std::filesystem::path& file, std::string* error);

  // The tutorials read at start (empty before).
  static const std::vector<Entry>& Loaded();
  static void SetLoaded(std::vector<Entry> entries);
};

}  // namespace game
