// PhysicsRecords: the module-private records behind the public components — what Bullet holds
// for each body, collider and joint, and the world's internals. Includes Bullet; never include
// it from a public header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vx::physics {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Tells a Bullet object's user pointer apart.
enum RecordKind : int { kBodyRecord = 1, kColliderRecord = 2 };

// Broadphase groups; a pair is considered when each one's group is in the other's mask.
enum Group : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTriggerStatic = 8,  // a trigger without a body
  kGroupTriggerBody = 16,   // a trigger carried by a body
};

// A kinematic body reads its pose from here at each step; Bullet derives its velocity from the
// change, so it pushes what it moves into.
struct FollowMotionState final : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform&) override {}
};

struct BodyRecord;

struct ColliderRecord {
  Collider* owner = nullptr;  // nullptr once removed
  Ref<Collider> ref;
  ColliderShape shape;  // as built
  Vec3 scale{};         // lossy scale as built
  bool trigger = false;
  bool attached = false;       // false: (re)built at the next sync
  BodyRecord* body = nullptr;  // the body it belongs to (solid part or carried trigger)
  // A static or trigger collider has its own object; a solid part of a body has none.
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  btTransform lastPose = btTransform::getIdentity();  // for a static one: the pose it was put at
};

struct BodyRecord {
  Rigidbody* owner = nullptr;
  Ref<Rigidbody> ref;
  std::unique_ptr<btRigidBody> body;
  FollowMotionState motion;
  std::unique_ptr<btCollisionShape> btShape;  // compound, or empty when no solid colliders
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::vector<Collider*> solids;  // compound child i belongs to solids[i]
  bool shapeDirty = true;
  bool inWorld = false;
  // Values applied to Bullet, to notice field changes.
  float mass = -1, drag = -1, angularDrag = -1;
  int useGravity = -1, kinematic = -1;
  unsigned constraints = ~0u;
  btTransform written = btTransform::getIdentity();  // pose last written to the Transform
  btVector3 velocityBefore{0, 0, 0};                 // at the start of the last step
  bool hasMovePosition = false, hasMoveRotation = false;
  bool teleport = false;  // the next pose is a jump, not a motion
  Vec3 movePosition{};
  Quat moveRotation{};
};

struct JointSettings {
  uint64_t connected = 0;  // the connected body's id, packed
  Vec3 anchor{}, connectedAnchor{};
  bool autoConfigure = true;
  JointMotion motion[6]{};
  float linearLimit = 0, lowX = 0, highX = 0, limitY = 0, limitZ = 0;
  JointDrive linearDrive, angularDrive;
  bool operator==(const JointSettings&) const = default;
};

struct JointRecord {
  ConfigurableJoint* owner = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  JointSettings settings;
};

// One touching pair of colliders found by a step, keyed by the colliders' ids (k0 < k1).
struct ContactPair {
  uint64_t k0 = 0, k1 = 0;
  Ref<Collider> c0, c1;
  bool trigger = false;
  Vec3 point{};
  Vec3 normal{};  // points from c1 towards c0
  uint32_t order = 0;  // position among the step's reported points (ties of a pair keep it)
  bool operator<(const ContactPair& o) const { return k0 != o.k0 ? k0 < o.k0 : k1 < o.k1; }
  bool SameKey(const ContactPair& o) const { return k0 == o.k0 && k1 == o.k1; }
};

struct ContactEvent {
  ContactPair pair;
  bool enter = true;
};

inline uint64_t Pack(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

}  // namespace vx::physics

namespace vx {

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms each, some 4 MB touched
// at once; a route driven through its hazards peaks at some fifteen pairs. A pool that runs out
// falls back to the heap, so a smaller one costs only an allocation in the rare frame past it.
inline btDefaultCollisionConstructionInfo CollisionPoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{CollisionPoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<physics::BodyRecord>> bodies;
  std::vector<std::unique_ptr<physics::ColliderRecord>> colliders;
  std::vector<std::unique_ptr<physics::JointRecord>> joints;
  // Records removed while callbacks ran; their Bullet objects leave the world afterwards.
  std::vector<std::unique_ptr<physics::BodyRecord>> deadBodies;
  std::vector<std::unique_ptr<physics::ColliderRecord>> deadColliders;
  std::vector<std::unique_ptr<physics::JointRecord>> deadJoints;

  std::vector<physics::ContactPair> touching;  // pairs of the last step, sorted
  std::vector<physics::ContactPair> found;     // scratch of the current step
  std::vector<physics::ContactEvent> events;
  std::vector<Ref<Component>> receivers;       // scratch of the dispatch
  bool dispatching = false;
  float dt = 0.02f;
};

}  // namespace vx
