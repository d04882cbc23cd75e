// PauseMenu: the key, the pad button and the window.
#include "game/frontend/PauseMenu.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "game/frontend/ControlsOptions.h"
#include "game/frontend/OptionsMenu.h"

namespace game {

void PauseMenu::Update() {
  if (ControlsOptions::CaptureInProgress()) return;  // the key pressed is being bound, or cancels that
  static const std::string kPause = "Pause";
  const vx::ButtonBinding* b = vx::InputBindings::Current().FindButton(kPause);
  if (!b) return;
  bool pressed = false;
  for (const std::string& k : b->keys) pressed = pressed || vx::Input::GetKeyDown(k);
  for (const std::string& p : b->padButtons) pressed = pressed || vx::Input::GetPadButtonDown(p);
  if (pressed) Toggle();
}

void PauseMenu::Toggle() {
  if (OptionsMenu* open = vx::FindObjectOfType<OptionsMenu>()) {
    if (!open->closing()) open->CloseWindow();
    return;
  }
  vx::Instantiate(optionsTemplate, {}, {}, parent.Get());
}

}  // namespace game
