// CarSpawnDummy: an invisible spawn point beside the road. When the bus first reaches it, it
// drops one car from its list onto the road by chance (1 in 9 at traffic level 4) and is gone.
// Its cars come from the route's spawner, which keeps copies of them ready.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CarSpawner;

class CarSpawnDummy : public vx::Component {
 public:
  std::vector<std::string> cars;      // authored: the templates it may drop
  vx::Ref<vx::GameObject> carParent;  // authored, optional: where the copy goes

  static constexpr float kDropBelow = 5.4f;
  static constexpr int kChanceBase = 13;  // the draw is from 0 to 13 - traffic

  void Start() override;  // hides its own mesh
  bool CheckExisting();
  vx::Ref<CarSpawner> spawner;  // found at start; without one its car is built anew
  void OnTriggerEnter(const vx::Collider& other) override;
};

}  // namespace game
