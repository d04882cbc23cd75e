// CapsuleCollider: describes its capsule to the physics world.
#include "engine/physics/CapsuleCollider.h"

namespace vx {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace vx
