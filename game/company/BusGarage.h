// BusGarage: the garage's turntable. It turns about the vertical axis and carries one copy of a
// catalogue bus model at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BusGarage : public vx::Component {
 public:
  vx::Ref<vx::GameObject> bus;  // the model on the turntable; empty at first
  float rotateSpeed = 20;       // authored, degrees per second

  void Update() override;  // turns by rotateSpeed × the frame's scaled time
  // Replaces the model with a copy of catalogue bus `busNr`'s template; an unknown number or
  // template leaves the turntable empty.
  void ShowBus(int busNr);
};

}  // namespace game
