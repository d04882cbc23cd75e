// Collider: the base of the shape components. Under a Rigidbody (on its object or a parent)
// a collider is part of that body; without one it is a static object at its Transform's pose
// that follows the Transform when code moves it. isTrigger turns it into a volume that reports
// overlaps (OnTriggerEnter/Exit) and pushes nothing. Callbacks reach every component of the
// collider's object and of its body's object, enabled or not; a collider that is disabled or
// destroyed leaves its pairs without an exit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class PhysicsWorld;
struct WorldOps;
class Rigidbody;

// The shape of a collider in its object's local units (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  Vec3 center{};
  Vec3 size = Vec3::One();  // box: full edge lengths
  float radius = 0.5f;      // sphere, capsule
  float height = 2.0f;      // capsule: total length along its axis, caps included
  int direction = 1;        // capsule axis: 0 = x, 1 = y, 2 = z
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Fields are read at every physics step; a change is applied before the next step.
  bool isTrigger = false;
  Vec3 center{};  // offset of the shape from the object's origin, in local units
  // Contact material, read when a contact point is made. A touching pair slides with the
  // product of both frictions (capped at 10), rolls against rollingFriction times the other's
  // friction (summed both ways) and bounces with the larger restitution (0 none, 1 elastic):
  // a bouncy obstacle throws back whatever hits it. The defaults are Bullet's own.
  float friction = 0.5f;
  float rollingFriction = 0;
  float restitution = 0;

  // The body this collider belongs to (nullptr: static), as of the last step or enable.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  friend struct WorldOps;
  PhysicsWorld* world_ = nullptr;  // set while registered
  void* record_ = nullptr;         // the world's record of this collider
};

}  // namespace vx
