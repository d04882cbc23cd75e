// InfoConfirm: the open state is the animator's "open" parameter; the dialog object follows it
// so a closed dialog's buttons cannot be clicked.
#include "game/shell/InfoConfirm.h"

#include "engine/ui/UiSystem.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

void InfoConfirm::Start() {
  if (vx::Button* b = ok.Get()) b->onClick.AddListener([this] { Ok(); });
  if (vx::Button* b = quit.Get()) b->onClick.AddListener([this] { Quit(); });
}

void InfoConfirm::Set(const std::string& headline, const std::string& text, std::function<void()> action) {
  if (vx::Text* t = headlineText.Get()) t->SetText(headline);
  if (vx::Text* t = infoText.Get()) t->SetText(text);
  if (vx::Animator* a = animator.Get()) a->SetBool("open", true);
  if (vx::GameObject* d = dialog.Get()) d->SetActive(true);
  if (Global* g = Global::inst.Get(); g && g->buttonClickSound)
    if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("uiInfo");
  confirmAction_ = std::move(action);
  vx::Button* q = quit.Get();
  if (q) q->gameObject()->SetActive(static_cast<bool>(confirmAction_));
  // Enter / gamepad A on a fresh dialog takes the harmless answer: cancel for a question.
  vx::Button* preferred = confirmAction_ && q ? q : ok.Get();
  if (preferred) vx::UiSystem::SetFocus(preferred, vx::UiSystem::focusVisible());
}

void InfoConfirm::Ok() {
  vx::Button* q = quit.Get();
  // The action may open the dialog again (a low-cash question); it closes with this one.
  if (q && q->gameObject()->activeSelf() && confirmAction_) {
    auto action = confirmAction_;  // a Set inside the action replaces the member
    action();
  }
  CloseWindow();
}

void InfoConfirm::Quit() { CloseWindow(); }

void InfoConfirm::CloseWindow() {
  if (vx::Animator* a = animator.Get()) a->SetBool("open", false);
  if (vx::GameObject* d = dialog.Get()) d->SetActive(false);
}

bool InfoConfirm::isOpen() const {
  if (vx::Animator* a = animator.Get()) return a->GetBool("open");
  vx::GameObject* d = dialog.Get();
  return d && d->activeSelf();
}

}  // namespace game
