// TutorialCatalogue: the authored tutorials (data/tutorials.json) — per tutorial its id,
// predecessor, scene, steps, unlock step, window per step, lock panels and clock freeze. Read
// strictly: a broken entry stops the start with a message naming file, entry and field.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct TutorialRecord {
  std::string tutorialID, prevTutorialID;
  std::string scene;                    // "ControlRoom" or "Route"
  int tutorialSteps = 0, unlockStep = 0;
  std::vector<int> windowIDs;           // -1 or a room window 0..6, at least one per step
  std::vector<std::string> lockPanels;  // regions the scene knows: "tabs", "screen", "hud"
  bool frezzeTime = false;
};

class TutorialCatalogue {
 public:
  static constexpr const char* kFileName = "tutorials.json";
  static constexpr int kLastWindow = 6;

  // <folder>/tutorials.json; nullopt and `error` naming file, entry and field on a problem.
  static std::optional<TutorialCatalogue> Load(const std::filesystem::path& folder, std::string* error);
  // The authored data folder's catalogue, read once per run; nullptr (logged) when it is broken.
  static const TutorialCatalogue* Authored();

  const std::vector<TutorialRecord>& tutorials() const { return tutorials_; }
  std::vector<const TutorialRecord*> ForScene(const std::string& scene) const;

 private:
  std::vector<TutorialRecord> tutorials_;
};

}  // namespace game
