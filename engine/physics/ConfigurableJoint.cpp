// ConfigurableJoint: registers with its scene's world while enabled; the world builds the
// Bullet constraint once both bodies are there.
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecords.h"

namespace vx {

ConfigurableJoint::~ConfigurableJoint() {
  if (world_) world_->Remove(*this);
}

bool ConfigurableJoint::isConnected() const {
  auto* rec = static_cast<physics::JointRecord*>(record_);
  return rec && rec->constraint;
}

void ConfigurableJoint::OnEnable() {
  Physics::Install();
  if (!world_ && gameObject()->scene()) Physics::WorldOf(*gameObject()->scene()).Add(*this);
}

void ConfigurableJoint::OnDisable() {
  if (world_) world_->Remove(*this);
}

void ConfigurableJoint::OnDestroy() {
  if (world_) world_->Remove(*this);
}

}  // namespace vx
