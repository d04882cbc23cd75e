// Collider: joins its scene's physics world while enabled, leaves it when disabled or gone.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecords.h"

namespace vx {

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  auto* rec = static_cast<physics::ColliderRecord*>(record_);
  return rec && rec->body ? rec->body->owner : nullptr;
}

void Collider::OnEnable() {
  Physics::Install();
  if (!world_ && gameObject()->scene()) Physics::WorldOf(*gameObject()->scene()).Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Remove(*this);
}

}  // namespace vx
