// PauseMenu: on the route, Escape or the gamepad's Start (or the pause button) opens the options
// window over the stopped trip and closes it again, so volume and steering change mid-trip.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PauseMenu : public vx::Component {
 public:
  std::string optionsTemplate = "OptionsWindow";  // the prefab of the options window
  vx::Ref<vx::GameObject> parent;                 // where the window goes (a canvas)

  void Update() override;
  void Toggle();  // opens the window, or closes the one that is open
};

}  // namespace game
