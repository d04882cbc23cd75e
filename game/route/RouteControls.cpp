// RouteControls: press and release edges for the steering buttons, the lever from the axis.
#include "game/route/RouteControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/route/Bus.h"

namespace game {

void RouteControls::Poll() {
  Bus* b = bus.Get();
  if (!b) return;
  const float h = vx::Input::GetAxisRaw("Horizontal");
  const vx::Selectable* l = leftButton.Get();
  const vx::Selectable* r = rightButton.Get();
  const bool left = (l && l->pressed()) || h < -0.5f;
  const bool right = (r && r->pressed()) || h > 0.5f;
  // Releases first, so that letting go of one side and pressing the other in one frame steers.
  if (left_ && !left) b->SteerLeft(false);
  if (right_ && !right) b->SteerRight(false);
  if (!left_ && left) b->SteerLeft(true);
  if (!right_ && right) b->SteerRight(true);
  left_ = left;
  right_ = right;

  vx::Slider* lever = thrust.Get();
  if (!lever) return;
  const float v = vx::Input::GetAxis("Vertical");
  if (std::fabs(v) > kAxisActive) {
    lever->SetValue(v);
    axisHeld_ = true;
  } else if (axisHeld_) {
    lever->SetValue(0);  // keys released: back to idle; a lever set by the pointer stays put
    axisHeld_ = false;
  }
}

}  // namespace game
