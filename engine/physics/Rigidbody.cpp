// Rigidbody: the component side of a Bullet rigid body — forces, velocities and moves go to
// the body when registered, and are kept in the component while it is not.
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecords.h"

namespace vx {

using physics::FromBt;
using physics::ToBt;

namespace {
// The record is held as void* so that Rigidbody.h needs no Bullet types. An unregistered component
// has a null record and gets null here, which every caller tests for.
btRigidBody* BodyOf(void* record) {
  auto* rec = static_cast<physics::BodyRecord*>(record);
  return rec ? rec->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  Physics::Install();
  // An object without a scene has no world to join, and the world_ test keeps a body that is still
  // registered from being added twice.
  if (!world_ && gameObject()->scene()) Physics::WorldOf(*gameObject()->scene()).Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* b = BodyOf(record_);
  // Without a body, or while kinematic, the force is dropped, not kept for later. Both flags are
  // tested because a changed isKinematic reaches Bullet only when the next step syncs.
  if (!b || isKinematic || b->isKinematicObject()) return;
  float m = mass > 0 ? mass : 1.0f;
  // Bullet does not integrate a sleeping body, so it is woken before the force goes in.
  b->activate(true);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again: an acceleration of 10 on a mass of 2 goes in as a force
      // of 20 and comes out as 10.
      b->applyCentralForce(ToBt(force * m));
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      b->applyCentralImpulse(ToBt(force * m));
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* b = BodyOf(record_);
  if (!b || isKinematic || b->isKinematicObject()) return;
  b->activate(true);
  // Acceleration-style modes scale by the inertia so the result ignores mass as they promise.
  btVector3 t = ToBt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // This tensor is already in world axes, like the torque. Multiplying by the inertia cancels
    // the inverse inertia Bullet applies later.
    btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    t = inertia * t;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->applyTorque(t);
  else
    b->applyTorqueImpulse(t);
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = BodyOf(record_);
  return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  // A kinematic body gets its velocity from its own motion, so only the stored copy changes for
  // it.
  if (btRigidBody* b = BodyOf(record_); b && !b->isKinematicObject()) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = BodyOf(record_);
  return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* b = BodyOf(record_); b && !b->isKinematicObject()) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

void Rigidbody::Teleported() {
  if (auto* rec = static_cast<physics::BodyRecord*>(record_)) rec->teleport = true;
}

void Rigidbody::MovePosition(Vec3 p) {
  auto* rec = static_cast<physics::BodyRecord*>(record_);
  if (!rec) {
    transform()->SetPosition(p);
    return;
  }
  // The request waits in the record for the next step, so position() still gives the old pose
  // until then, and a second call before the step replaces the first.
  rec->hasMovePosition = true;
  rec->movePosition = p;
}

void Rigidbody::MoveRotation(Quat q) {
  auto* rec = static_cast<physics::BodyRecord*>(record_);
  if (!rec) {
    transform()->SetRotation(q);
    return;
  }
  rec->hasMoveRotation = true;
  rec->moveRotation = q.Normalized();
}

Vec3 Rigidbody::position() const {
  btRigidBody* b = BodyOf(record_);
  return b ? FromBt(b->getWorldTransform().getOrigin()) : transform()->position();
}

Quat Rigidbody::rotation() const {
  btRigidBody* b = BodyOf(record_);
  return b ? FromBt(b->getWorldTransform().getRotation()) : transform()->rotation();
}

}  // namespace vx
