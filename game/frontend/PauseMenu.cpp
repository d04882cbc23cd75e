// PauseMenu: the key, the pad button and the window.
#include "game/frontend/PauseMenu.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/frontend/ControlsOptions.h"
#include "game/frontend/OptionsMenu.h"

namespace game {

void PauseMenu::Update() {
  if (ControlsOptions::CaptureInProgress()) return;  // the key pressed is being bound, or cancels that
  if (vx::Input::GetButtonDown("Pause")) Toggle();
}

void PauseMenu::Toggle() {
  if (OptionsMenu* open = vx::FindObjectOfType<OptionsMenu>()) {
    if (!open->closing()) open->CloseWindow();
    return;
  }
  vx::Instantiate(optionsTemplate, {}, {}, parent.Get());
}

}  // namespace game
