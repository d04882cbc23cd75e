// Car: a traffic car on the route, steered by its navigation agent. It starts along the road
// at its base speed (oncoming when it stands on the far side), steps aside for a moment when
// the bus rams it, and is removed once the bus has left it behind — unless it is the police's.
// A car its spawner placed goes back to the spawner for reuse instead of being destroyed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class CarSpawner;
}  // namespace game
namespace vx {
class MeshRenderer;
}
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

  vx::Ref<CarSpawner> pool;  // set by the spawner that placed it
  int placement = 0;         // its spawner's count of placed cars when it was last placed

  void Init() {}
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // A reused car at its new place: the start again, as for a new one (after its first Start).
  void Restart();
  // Put away for reuse at `spot`, out of sight and off the road: not drawn, not steered.
  void Park(vx::Vec3 spot);
  bool parked() const { return parked_; }
  void StartDrive();
  void SetPathDrive(vx::Vec3 dest, float speed);
  void EnableNavAgent();
  void OnTriggerExit(const vx::Collider& other) override;        // the left-behind check
  void OnCollisionEnter(const vx::Collision& collision) override;  // the ramming reaction

  float spd() const { return spd_; }
  vx::NavMeshAgent* agent() const { return car_.Get(); }

 private:
  void Begin();
  void FinishRestart();
  void Remove();
  vx::Ref<vx::NavMeshAgent> car_;
  float spd_ = 0;
  bool authoredOpposit_ = false, started_ = false, parked_ = false, restartPending_ = false;
  std::vector<vx::MeshRenderer*> renderers_;  // its models, found when it wakes
};

}  // namespace game
