// CameraFollow: the route camera. It starts under the bus, moves under "CamParent" and then
// trails the bus along the road at a fixed distance, keeping its own height and orientation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CameraFollow : public vx::Component {
 public:
  float distanceToBus = 0;  // authored: how far behind the bus along x

  void Start() override;
  void LateUpdate() override;  // after the bus moved this frame

  vx::Transform* bus() const { return bus_.Get(); }

 private:
  vx::Ref<vx::Transform> bus_;
};

}  // namespace game
