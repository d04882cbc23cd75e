// CarSpawner: the route's traffic source. At start it places a column of cars in the bus's
// lane behind its own position; while the bus moves faster than 10 units per second it adds,
// by chance each frame, a car 800 units ahead in either lane.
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

  vx::Vec3 startPos() const { return startPos_; }
  // The rotation a copy of `carType` is placed with.
  static vx::Quat RotationFor(int carType);

 private:
  vx::Vec3 startPos_{};
  vx::Ref<Bus> bus_;
};

}  // namespace game
