// BoxCollider: an oriented box of `size` around `center`, scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace vx {

class BoxCollider final : public Collider {
 public:
  Vec3 size = Vec3::One();  // full edge lengths in local units
  ColliderShape shape() const override;
};

}  // namespace vx
