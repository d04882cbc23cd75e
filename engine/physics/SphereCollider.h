// SphereCollider: a sphere of `radius` around `center`; the largest axis of the object's scale
// scales the radius (a sphere stays a sphere).
#pragma once

#include "engine/physics/Collider.h"

namespace vx {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
};

}  // namespace vx
