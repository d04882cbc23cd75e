// RocketLight: the glow of a rocket's engine, growing with the bus's speed; a steady glow when
// there is no bus in the scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class Bus;

class RocketLight : public vx::Component {
 public:
  static constexpr float kIdleRange = 2.34f;
  static constexpr float kIdleIntensity = 1.8f;

  void Start() override;
  void Update() override;

 private:
  vx::Ref<Bus> bus;
  vx::Ref<vx::Light> rocket;
};

}  // namespace game
