// InfoConfirm: the confirmation and message dialog of a scene. Set() opens it as a question
// (with an action: two buttons) or as a message (no action: the confirm button only).
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class InfoConfirm : public vx::Component {
 public:
  vx::Ref<vx::Button> ok;    // confirm
  vx::Ref<vx::Button> quit;  // cancel
  vx::Ref<vx::Text> headlineText;
  vx::Ref<vx::Text> infoText;
  vx::Ref<vx::Animator> animator;    // bool parameter "open"
  vx::Ref<vx::GameObject> dialog;    // the visible dialog, shown while open

  void Start() override;  // binds ok → Ok, quit → Quit
  // Opens (or re-fills an open dialog); an empty action makes it a plain message.
  void Set(const std::string& headline, const std::string& text, std::function<void()> action = {});
  void Ok();           // runs the action (question only), then closes
  void Quit();         // closes without the action
  void CloseWindow();  // closes; the action stays until the next Set
  bool isOpen() const;

 private:
  std::function<void()> confirmAction_;
};

}  // namespace game
