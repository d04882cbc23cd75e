// Balloon: a light body pushed upward every frame, so it drifts up into the sky.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Balloon : public vx::Component {
 public:
  static constexpr float kLift = 1;

  void Start() override;
  void Update() override;

 private:
  vx::Ref<vx::Rigidbody> rb;
};

}  // namespace game
