// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along the local
// axis `direction` (0 = x, 1 = y, 2 = z) around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace vx {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // shorter than 2 × radius gives a sphere
  int direction = 1;
  ColliderShape shape() const override;
};

}  // namespace vx
