// RocketLauncher_B: a launch pad whose rocket blows up in the sky. Each press of "Fire1" starts
// a launch of its own: ignition with a flash, lift-off, and 4.2 s later the bang with the flames
// gone. Launches overlap and each runs to its end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class RocketLauncher_B : public vx::Component {
 public:
  vx::Ref<vx::GameObject> engineFlames;    // authored
  vx::Ref<vx::GameObject> LauncherAnim;    // authored: carries the lift-off clip (vx::Animation)
  vx::Ref<vx::GameObject> SmokeParticles;  // authored
  vx::Ref<vx::GameObject> Explosion;       // authored
  vx::Ref<vx::GameObject> ExplosionAudio;  // authored

  static constexpr float kIgnition = 0.5f;
  static constexpr float kFlight = 4.2f;  // from lift-off to the bang

  void Start() override;
  void Update() override;
  void LaunchRocket();  // one launch; launches overlap

 private:
  void LiftOff();
  void Bang();
};

}  // namespace game
