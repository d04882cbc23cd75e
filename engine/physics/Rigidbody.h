// Rigidbody: puts its object (and the colliders on it and its children) under the physics
// world's control. Pose rule: after each step the body's pose is written to the Transform; a
// Transform changed by code between steps teleports the body (velocity kept). A kinematic body
// instead follows its Transform (or MovePosition) every step and pushes dynamic bodies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class PhysicsWorld;
struct WorldOps;

enum class ForceMode {
  Force,          // mass × distance / s², spread over the next step
  Acceleration,   // distance / s², spread over the next step, mass ignored
  Impulse,        // mass × distance / s, at once
  VelocityChange  // distance / s, at once, mass ignored
};

// Axes a body may not move along or turn about (bit flags, combinable).
enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  // Fields are read at every physics step; a change is applied before the next step.
  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second, as v ← v × (1 − drag × dt)
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;            // moved by its Transform only; forces and contacts ignore it
  unsigned constraints = kFreezeNone;  // RigidbodyConstraints flags

  // Forces accumulate until the next step; ignored on a kinematic body.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // world axes
  Vec3 velocity() const;                                           // world units per second
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vec3 w);
  // Moves the body to `position` at the next step (kinematic: sweeping, pushing what is in the
  // way; dynamic: a teleport).
  void MovePosition(Vec3 position);
  // The Transform's next change is a jump (a body reused elsewhere): even a kinematic body
  // gets there without the speed of the jump, so it pushes nothing on the way.
  void Teleported();
  void MoveRotation(Quat rotation);
  // The pose of the body as of the last step.
  Vec3 position() const;
  Quat rotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct WorldOps;
  PhysicsWorld* world_ = nullptr;  // set while registered
  void* record_ = nullptr;
  Vec3 velocity_{}, angularVelocity_{};  // kept while not registered
};

}  // namespace vx
