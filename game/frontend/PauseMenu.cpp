// PauseMenu: the key, the pad button and the window.
#include "game/frontend/PauseMenu.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/frontend/OptionsMenu.h"

namespace game {

void PauseMenu::Update() {
  if (vx::Input::GetKeyDown("Escape") || vx::Input::GetPadButtonDown("start")) Toggle();
}

void PauseMenu::Toggle() {
  if (OptionsMenu* open = vx::FindObjectOfType<OptionsMenu>()) {
    if (!open->closing()) open->CloseWindow();
    return;
  }
  vx::Instantiate(optionsTemplate, {}, {}, parent.Get());
}

}  // namespace game
