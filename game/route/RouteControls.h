// RouteControls: the desktop side of the on-screen controls. Holding a steering button (mouse
// or touch) or the left/right keys presses it for the bus; the up/down keys, a stick or the
// console's "Vertical" axis move the thrust lever while they are held and let it go to idle.
// The bus polls it at the top of its own frame, so a key reaches the force in that frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Selectable;
class Slider;
}  // namespace vx

namespace game {

class Bus;

class RouteControls : public vx::Component {
 public:
  vx::Ref<Bus> bus;                     // authored
  vx::Ref<vx::Selectable> leftButton;   // authored: the on-screen steering buttons
  vx::Ref<vx::Selectable> rightButton;
  vx::Ref<vx::Slider> thrust;           // authored: the lever the bus reads

  static constexpr float kAxisActive = 0.01f;

  void Poll();  // called by the bus before it reads its controls

 private:
  bool left_ = false, right_ = false, axisHeld_ = false;
};

}  // namespace game
