// FollowAlongX: keeps its object level with a target along the road (x) at a fixed distance,
// leaving its height and its place across the road as authored — the traffic spawner rides
// ahead of the bus this way while its lanes stay put.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class FollowAlongX : public vx::Component {
 public:
  vx::Ref<vx::GameObject> target;  // authored
  float offsetX = 0;               // authored: ahead of the target (negative: behind)

  void Awake() override { Follow(); }
  void Start() override { Follow(); }  // after the route has placed the bus
  void Update() override { Follow(); }
  void Follow();
};

}  // namespace game
