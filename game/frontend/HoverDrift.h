// HoverDrift: the idle motion of the title screen's backdrop — an object spins about its own y
// axis and bobs up and down around where it was placed, forever.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class HoverDrift : public vx::Component {
 public:
  float spinDegreesPerSecond = 10;
  float bobHeight = 0.3f;
  float bobSeconds = 4;  // one full up-and-down
  float phase = 0;       // seconds, so neighbours do not move in step

  void Start() override;   // remembers the placed position
  void Update() override;  // allocation-free: it runs every frame of the title screen

 private:
  vx::Vec3 home_{};
  vx::Vec3 euler_{};
  float t_ = 0;
};

}  // namespace game
