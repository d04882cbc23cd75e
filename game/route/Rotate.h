// Rotate: turns its object about its own y axis at `maxSpeed` scaled by the bus's throttle
// (its speedScale); backwards at full speed when there is no bus.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Bus;

class Rotate : public vx::Component {
 public:
  float maxSpeed = 90;  // authored: degrees per second at a scale of 1

  void Start() override;
  void Update() override;

 private:
  vx::Ref<Bus> bus;
};

}  // namespace game
