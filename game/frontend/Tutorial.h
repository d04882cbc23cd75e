// Tutorial: one in-game tutorial box — decides at start whether to run (once, after its
// predecessor), shows its texts step by step, switches the control room to the window being
// explained, blocks the rest of the screen with lock panels and may stop the game clock.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class Tutorial : public vx::Component {
 public:
  vx::Ref<vx::Text> tutText;
  std::string prevTutorialID;    // must be done before this one starts; empty for none
  std::string tutorialID;        // settings key of the done state and prefix of the text ids
  std::vector<int> windowIDs;    // per step: the room's window to show, -1 to leave it
  std::vector<vx::Ref<vx::GameObject>> lockPanels;
  int tutorialSteps = 0;
  int unlockStep = 0;
  int tutNr = 0;                 // the next step to show
  bool frezzeTime = false;

  vx::Ref<vx::Animator> anim;    // bool parameter "open"; optional

  static constexpr float kStartDelay = 1.0f;
  static constexpr float kFreezeDelay = 2.5f;
  static constexpr float kRemoveDelay = 2.0f;

  void Start() override;  // the start decision
  void StartTutorial();
  void SetTutStep();
  void LockPanels(bool locked);
  void Freeze();

  bool isOpen() const { return open_; }
  static bool IsDone(const std::string& id);  // the stored done state reads "yes"

 private:
  bool open_ = false;
};

}  // namespace game
