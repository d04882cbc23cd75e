// RocketLauncher_A: a decorative launch pad. Each press of "Fire1" starts a launch of its own:
// flames and smoke come on, half a second later the rocket lifts off (its clip). Launches overlap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class RocketLauncher_A : public vx::Component {
 public:
  vx::Ref<vx::GameObject> engineFlames;    // authored
  vx::Ref<vx::GameObject> LauncherAnim;    // authored: carries the lift-off clip (vx::Animation)
  vx::Ref<vx::GameObject> SmokeParticles;  // authored

  static constexpr float kIgnition = 0.5f;  // flames before the lift-off

  void Start() override;
  void Update() override;
  void LaunchRocket();  // one launch; launches overlap

 private:
  void LiftOff();
};

}  // namespace game
