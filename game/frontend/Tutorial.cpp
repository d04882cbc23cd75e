// Tutorial: the start decision, the steps and the end of a tutorial box.
#include "game/frontend/Tutorial.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/controlroom/WindowManager.h"
#include "game/shell/GameText.h"

namespace game {

// Runs one tutorial box from the start decision to its removal, with the done state kept in
// PlayerPrefs. Start raises the lock panels and schedules StartTutorial, which opens the box and
// shows step 0. Each further SetTutStep call shows the next step, and the call that shows the last
// one also closes the box.
bool Tutorial::IsDone(const std::string& id) { return vx::PlayerPrefs::GetString(id, "no") == "yes"; }

void Tutorial::Start() {
  if (!anim.Get()) anim = gameObject()->GetComponent<vx::Animator>();
  const std::string done = vx::PlayerPrefs::GetString(tutorialID, "no");
  const std::string previous = vx::PlayerPrefs::GetString(prevTutorialID, "no");
  if (done == "yes" && frezzeTime) {
    vx::Destroy(gameObject());
    return;
  }
  if (!prevTutorialID.empty() && previous != "yes") return;  // waits for its predecessor, next visit
  // A finished tutorial that does not freeze time stays in the scene, idle and without lock
  // panels.
  if (done != "no") return;
  Invoke(&Tutorial::StartTutorial, kStartDelay);
  LockPanels(true);
  if (frezzeTime)
    Invoke([this] {
      // The freeze is due 1.5 s after the box opens. If the steps were finished by then, freezing
      // would leave the clock stopped with no box to restart it.
      if (open_) Freeze();
    }, kFreezeDelay);
}

void Tutorial::StartTutorial() {
  open_ = true;
  if (vx::Animator* a = anim.Get()) a->SetBool("open", true);
  SetTutStep();
}

void Tutorial::SetTutStep() {
  if (!open_ || tutNr >= tutorialSteps) return;  // a press on a closing box changes nothing
  if (vx::Text* t = tutText.Get()) t->text = Txt(tutorialID + "_" + std::to_string(tutNr));
  // Steps past the end of windowIDs count as -1 and leave the room's window alone.
  const int window = tutNr < static_cast<int>(windowIDs.size()) ? windowIDs[static_cast<size_t>(tutNr)] : -1;
  if (window != -1)
    if (WindowManager* wm = vx::FindObjectOfType<WindowManager>()) {
      wm->currentWindow = window;
      wm->SetWindow();
      wm->Clear();
    }
  // Done is stored at this step and not at the end, so leaving the scene during later steps does
  // not bring the tutorial back.
  if (tutNr == unlockStep) {
    vx::PlayerPrefs::SetString(tutorialID, "yes");
    LockPanels(false);
  }
  tutNr += 1;
  if (tutNr >= tutorialSteps) {
    open_ = false;
    if (vx::Animator* a = anim.Get()) a->SetBool("open", false);
    vx::Time::SetTimeScale(1);
    vx::Destroy(gameObject(), kRemoveDelay);
  }
}

void Tutorial::LockPanels(bool locked) {
  for (const auto& p : lockPanels)
    if (vx::GameObject* go = p.Get()) go->SetActive(locked);
}

void Tutorial::Freeze() { vx::Time::SetTimeScale(0); }

}  // namespace game
