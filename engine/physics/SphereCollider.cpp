// SphereCollider: describes its sphere to the physics world.
#include "engine/physics/SphereCollider.h"

namespace vx {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace vx
