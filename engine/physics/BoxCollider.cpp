// BoxCollider: describes its box to the physics world.
#include "engine/physics/BoxCollider.h"

namespace vx {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace vx
