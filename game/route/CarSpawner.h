// CarSpawner: the route's traffic source. At start it places a column of cars in the bus's
// lane behind its own position; while the bus moves faster than 10 units per second it adds,
// by chance each frame, a car 800 units ahead in either lane. Cars are kept for reuse: one left
// behind goes back to an idle list of its template and the next car of that template is taken
// from there, so traffic builds no objects once the route is running.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Bus;

class CarSpawner : public vx::Component {
 public:
  int trafficIntensity = 1;                            // authored, at least 1
  std::vector<std::string> CarPrefabsPlayerDirection;  // authored: cars in the bus's direction
  std::vector<std::string> CarPrefabsOppositDirection;  // authored: the same types, oncoming
  vx::Ref<vx::GameObject> carParent;                   // authored, optional: where copies go

  static constexpr float kColumnStart = 520;  // the column's first car, behind the spawner
  static constexpr float kColumnStep = 20;
  static constexpr float kAhead = 800;        // new cars, ahead of the spawner
  static constexpr float kLaneOffset = 6;     // the oncoming lane, further along z
  static constexpr float kMovingSpeed = 10;   // the bus must be faster than this
  static constexpr int kTurnedTypes = 6;      // car types from here on are turned about z

  void Start() override;
  void Update() override;
  void StartSpawn();
  void Spawn();
  void SpawnNow(bool counterDirection, vx::Vec3 position, int carType);

  static constexpr int kIdlePerTemplate = 4;  // copies made ahead of need, per template
  static constexpr size_t kListRoom = 32;     // room in each list, so they never grow
  static constexpr float kParkingX = -20000;     // where idle cars wait: far behind the start
  static constexpr float kParkingDepth = -2000;  // and far below the road
  static constexpr float kParkingStep = 250;     // between two parked cars

  // A car of `prefab` at the pose: an idle copy when there is one, else a new one.
  vx::GameObject* Place(const std::string& prefab, vx::Vec3 position, vx::Quat rotation, vx::GameObject* parent);
  // Makes sure `count` copies of `prefab` stand idle (before the drive: it builds them).
  void Reserve(const std::string& prefab, int count);
  // A placed car that is done: put away after this frame's physics, for the next Place.
  void Release(vx::GameObject* car);
  void LateUpdate() override;
  int idleCount(const std::string& prefab) const;
  // Since the start: cars placed (reused or built) and built, and cars put away for reuse.
  int placedCount() const { return placed_; }
  int builtCount() const { return built_; }
  int putAwayCount() const { return putAway_; }

  vx::Vec3 startPos() const { return startPos_; }
  // The rotation a copy of `carType` is placed with.
  static vx::Quat RotationFor(int carType);

 private:
  struct Idle {
    std::string prefab;
    std::vector<vx::Ref<vx::GameObject>> cars;
  };
  Idle& IdleFor(const std::string& prefab);
  vx::Vec3 ParkingSpot();
  vx::GameObject* Build(const std::string& prefab, vx::Vec3 position, vx::Quat rotation, vx::GameObject* parent);

  vx::Vec3 startPos_{};
  vx::Ref<Bus> bus_;
  std::vector<Idle> idle_;
  std::vector<vx::Ref<vx::GameObject>> released_;
  int placed_ = 0, built_ = 0, putAway_ = 0, parkedSpots_ = 0;
};

}  // namespace game
