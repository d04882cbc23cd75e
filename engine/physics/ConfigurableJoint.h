// ConfigurableJoint: a six-axis joint between this object's Rigidbody and `connectedBody`
// (or a fixed point of the world). Each linear and angular axis is locked, limited or free;
// optional drives (springs) pull the joint back to the pose it had when it was connected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class PhysicsWorld;
struct WorldOps;
class Rigidbody;

enum class JointMotion { Locked, Limited, Free };

struct JointDrive {
  float stiffness = 0;  // force (torque) per unit (radian) of displacement; 0: no spring
  float damping = 0;    // per unit of velocity
  bool operator==(const JointDrive&) const = default;
};

class ConfigurableJoint final : public Component {
 public:
  ~ConfigurableJoint() override;

  // Fields are read at every physics step; any change rebuilds the joint at the current poses.
  Ref<Rigidbody> connectedBody;  // empty: the joint holds this body to the world
  Vec3 anchor{};                 // joint point in this object's local space
  // When true the connected anchor is taken from the poses at connection time, so connecting
  // does not yank the bodies; otherwise connectedAnchor (local to the connected body, or world
  // when there is none) is used.
  bool autoConfigureConnectedAnchor = true;
  Vec3 connectedAnchor{};
  JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  float linearLimit = 0;                              // how far a Limited linear axis may move either way
  float lowAngularXLimit = 0, highAngularXLimit = 0;  // degrees
  float angularYLimit = 0, angularZLimit = 0;         // degrees either way (y below 90)
  JointDrive linearDrive, angularDrive;

  // True when the joint is built in the world (both bodies present).
  bool isConnected() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct WorldOps;
  PhysicsWorld* world_ = nullptr;
  void* record_ = nullptr;
};

}  // namespace vx
