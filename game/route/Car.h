// Car: a traffic car on the route, steered by its navigation agent. It starts along the road
// at its base speed (oncoming when it stands on the far side), steps aside for a moment when
// the bus rams it, and is removed once the bus has left it behind — unless it is the police's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class Car : public vx::Component {
 public:
  float minSpeed = 20;    // authored: base speed, world units per second
  bool opposit = false;   // authored: drives in the oncoming direction
  bool drive = false;     // authored: starts moving by itself
  bool isPolice = false;  // authored: never removed for being left behind

  static constexpr float kOncomingZ = 2;       // standing beyond this z, a car is oncoming
  static constexpr float kSpeedSpread = 5;     // added to the base speed at random, at most
  static constexpr float kRamSeconds = 0.05f;  // the agent's pause when the bus rams the car

  void Init() {}
  void Start() override;
  void StartDrive();
  void SetPathDrive(vx::Vec3 dest, float speed);
  void EnableNavAgent();
  void OnTriggerExit(const vx::Collider& other) override;        // the left-behind check
  void OnCollisionEnter(const vx::Collision& collision) override;  // the ramming reaction

  float spd() const { return spd_; }
  vx::NavMeshAgent* agent() const { return car_.Get(); }

 private:
  vx::Ref<vx::NavMeshAgent> car_;
  float spd_ = 0;
};

}  // namespace game
