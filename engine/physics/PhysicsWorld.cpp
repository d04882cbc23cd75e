// PhysicsWorld: one step is
//   1. sync: component fields and Transforms → Bullet (shapes, mass, flags, teleports,
//      kinematic targets, static poses, joints);
//   2. simulate one Bullet step of dt;
//   3. write back: dynamic poses → Transforms, carried triggers follow their bodies;
//   4. contacts: manifold points at distance ≤ 0 → collider pairs, de-duplicated, compared with
//      the last step's pairs; 5. dispatch enter/exit callbacks, then apply deferred removals.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRecords.h"

namespace vx {

using namespace physics;

namespace {

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// A Bullet shape for a collider, centred at its own origin (the centre offset is applied by
// the caller's transform).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 half = Scale(AbsScale(s.size), scale) * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; keep it smaller than thin boxes.
      float smallest = std::min({half.x, half.y, half.z});
      if (smallest < 0.04f) box->setMargin(std::max(smallest, 0.001f));
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      float across = axis == 0   ? std::max(scale.y, scale.z)
                     : axis == 1 ? std::max(scale.x, scale.z)
                                 : std::max(scale.x, scale.y);
      float r = std::max(std::fabs(s.radius) * across, 1e-4f);
      float cylinder = std::max(0.0f, std::fabs(s.height) * along - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

// The collider's world pose including its centre offset.
btTransform ColliderPose(const Collider& c, const ColliderShape& s) {
  const Transform& t = *c.transform();
  Vec3 offset = Scale(s.center, t.lossyScale());
  return btTransform(ToBt(t.rotation()), ToBt(t.position() + t.rotation() * offset));
}

bool PoseDiffers(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return true;
  return std::fabs(a.getRotation().dot(b.getRotation())) < 1.0f - 1e-7f;
}

// Damping factor d with (1 − d)^dt = 1 − drag × dt: Bullet's damping made to act per step as a
// linear drag does.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  float keep = 1.0f - drag * dt;
  if (keep <= 0) return 1;
  return 1.0f - std::pow(keep, 1.0f / dt);
}

// True when a component should hear no more callbacks: it or an object above it is going.
bool Doomed(const Component* c) {
  if (!c || c->IsDestroyRequested()) return true;
  for (const GameObject* o = c->gameObject(); o; o = o->parent())
    if (o->IsDestroyRequested()) return true;
  return false;
}

}  // namespace

// Private helpers that need the records; kept out of the header.
struct WorldOps {
  static Rigidbody* LiveBodyAbove(const Collider& c, PhysicsWorld* world) {
    Rigidbody* rb = c.GetComponentInParent<Rigidbody>();
    return rb && rb->record_ && rb->world_ == world ? rb : nullptr;
  }
  static void AddBodyToWorld(PhysicsWorld::Impl& w, BodyRecord& r) {
    if (r.inWorld) return;
    int group = r.kinematic == 1 ? kGroupKinematic : kGroupDynamic;
    int mask = 0;
    if (!r.solids.empty()) mask = r.kinematic == 1 ? (kGroupDynamic | kGroupTriggerStatic | kGroupTriggerBody) : -1;
    w.world.addRigidBody(r.body.get(), group, mask);
    r.inWorld = true;
  }
  static void RemoveBodyFromWorld(PhysicsWorld::Impl& w, BodyRecord& r) {
    if (!r.inWorld) return;
    w.world.removeRigidBody(r.body.get());
    r.inWorld = false;
  }
  static void AddColliderToWorld(PhysicsWorld::Impl& w, ColliderRecord& r) {
    if (r.inWorld || !r.object) return;
    int group, mask;
    if (r.trigger && r.body) {
      group = kGroupTriggerBody;
      mask = -1;
    } else if (r.trigger) {
      group = kGroupTriggerStatic;
      mask = kGroupDynamic | kGroupKinematic | kGroupTriggerBody;
    } else {
      group = kGroupStatic;
      mask = kGroupDynamic | kGroupTriggerBody;
    }
    w.world.addCollisionObject(r.object.get(), group, mask);
    r.inWorld = true;
  }
  static void RemoveColliderFromWorld(PhysicsWorld::Impl& w, ColliderRecord& r) {
    if (!r.inWorld) return;
    w.world.removeCollisionObject(r.object.get());
    r.inWorld = false;
  }
  static void RemoveJointFromWorld(PhysicsWorld::Impl& w, JointRecord& j) {
    if (j.constraint) w.world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
  }
  // Drops the touching pairs of a collider that left: no exit is raised for it.
  static void ForgetPairs(PhysicsWorld::Impl& w, const Collider& c) {
    uint64_t k = Pack(c.id());
    std::erase_if(w.touching, [k](const ContactPair& p) { return p.k0 == k || p.k1 == k; });
  }

  // (Re)builds a collider's own object (static or trigger) or enrols it as a solid part.
  static void Attach(PhysicsWorld& world, PhysicsWorld::Impl& w, ColliderRecord& r) {
    Collider& c = *r.owner;
    r.attached = true;
    r.shape = c.shape();
    r.scale = AbsScale(c.transform()->lossyScale());
    r.trigger = c.isTrigger;
    Rigidbody* rb = LiveBodyAbove(c, &world);
    r.body = rb ? static_cast<BodyRecord*>(rb->record_) : nullptr;
    if (r.body && !r.trigger) {
      r.body->solids.push_back(&c);
      r.body->shapeDirty = true;
      return;
    }
    r.btShape = MakeShape(r.shape, r.scale);
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.btShape.get());
    r.object->setUserPointer(&r);
    r.object->setUserIndex(kColliderRecord);
    r.lastPose = ColliderPose(c, r.shape);
    r.object->setWorldTransform(r.lastPose);
    int flags = r.object->getCollisionFlags();
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // the colliders' own material
    r.object->setCollisionFlags(flags);
    r.object->setActivationState(DISABLE_DEACTIVATION);
    AddColliderToWorld(w, r);
  }
  static void Detach(PhysicsWorld::Impl& w, ColliderRecord& r) {
    if (r.body && !r.object) {
      std::replace(r.body->solids.begin(), r.body->solids.end(), r.owner, static_cast<Collider*>(nullptr));
      r.body->shapeDirty = true;
    }
    RemoveColliderFromWorld(w, r);
    r.object.reset();
    r.btShape.reset();
    r.body = nullptr;
    r.attached = false;
  }

  static void RebuildBodyShape(PhysicsWorld::Impl& w, BodyRecord& r) {
    RemoveBodyFromWorld(w, r);
    std::erase(r.solids, nullptr);
    r.parts.clear();
    btTransform bodyPose = r.body->getWorldTransform();
    if (r.solids.empty()) {
      r.btShape = std::make_unique<btEmptyShape>();
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, int(r.solids.size()));
      btTransform inv = PoseOf(*r.owner->transform()).inverse();
      for (Collider* c : r.solids) {
        ColliderShape s = c->shape();
        r.parts.push_back(MakeShape(s, AbsScale(c->transform()->lossyScale())));
        compound->addChildShape(inv * ColliderPose(*c, s), r.parts.back().get());
      }
      r.btShape = std::move(compound);
    }
    r.body->setCollisionShape(r.btShape.get());
    r.mass = -1;  // inertia depends on the shape: re-apply mass properties
    r.shapeDirty = false;
    r.body->setWorldTransform(bodyPose);
  }

  // Applies changed Rigidbody fields to Bullet. Mass and the kinematic flag decide how Bullet
  // files the body when it is added, so a change of either re-adds it with the new values.
  static void SyncBodyFields(PhysicsWorld::Impl& w, BodyRecord& r) {
    Rigidbody& rb = *r.owner;
    btRigidBody& b = *r.body;
    int kinematic = rb.isKinematic ? 1 : 0;
    if (kinematic != r.kinematic || rb.mass != r.mass || !r.inWorld) {
      RemoveBodyFromWorld(w, r);
      if (kinematic != r.kinematic) {
        int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setCollisionFlags(flags);
        if (r.kinematic != -1) {  // a real switch, not the first sync: start at rest
          b.setLinearVelocity(btVector3(0, 0, 0));
          b.setAngularVelocity(btVector3(0, 0, 0));
        }
        r.motion.pose = b.getWorldTransform();
        b.setMotionState(kinematic ? &r.motion : nullptr);
        r.kinematic = kinematic;
      }
      float m = kinematic ? 0.0f : std::max(rb.mass, 1e-6f);
      btVector3 inertia(0, 0, 0);
      if (m > 0) {
        if (r.solids.empty())
          inertia = btVector3(1, 1, 1) * (m * 0.1f);
        else
          r.btShape->calculateLocalInertia(m, inertia);
      }
      b.setMassProps(m, inertia);
      b.updateInertiaTensor();
      r.mass = rb.mass;
      r.useGravity = -1;    // setMassProps resets the gravity force
      r.constraints = ~0u;  // and the linear factor
      AddBodyToWorld(w, r);
    }
    if (rb.drag != r.drag || rb.angularDrag != r.angularDrag) {
      b.setDamping(DampingFor(rb.drag, w.dt), DampingFor(rb.angularDrag, w.dt));
      r.drag = rb.drag;
      r.angularDrag = rb.angularDrag;
    }
    int gravity = rb.useGravity ? 1 : 0;
    if (gravity != r.useGravity) {
      int flags = b.getFlags();
      if (gravity) {
        b.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(w.world.getGravity());
      } else {
        b.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
      }
      r.useGravity = gravity;
    }
    if (rb.constraints != r.constraints) {
      unsigned f = rb.constraints;
      b.setLinearFactor(
          btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1, f & kFreezePositionZ ? 0 : 1));
      b.setAngularFactor(
          btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1, f & kFreezeRotationZ ? 0 : 1));
      r.constraints = f;
    }
  }

  // Pose sync before the step: kinematic bodies take their target; a dynamic body whose
  // Transform was changed by code since the last write-back is teleported there.
  static void SyncBodyPose(BodyRecord& r) {
    Transform& t = *r.owner->transform();
    if (r.hasMovePosition) t.SetPosition(r.movePosition);
    if (r.hasMoveRotation) t.SetRotation(r.moveRotation);
    r.hasMovePosition = r.hasMoveRotation = false;
    btTransform pose = PoseOf(t);
    if (r.teleport) {
      // Both the pose and the one before it, so a kinematic body's step sees no motion.
      r.teleport = false;
      r.motion.pose = pose;
      r.body->setWorldTransform(pose);
      r.body->setInterpolationWorldTransform(pose);
      r.body->setLinearVelocity(btVector3(0, 0, 0));
      r.body->setAngularVelocity(btVector3(0, 0, 0));
      r.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
      r.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
      r.written = pose;
      r.body->activate(true);
    } else if (r.kinematic == 1) {
      r.motion.pose = pose;
    } else if (PoseDiffers(pose, r.written)) {
      r.body->setWorldTransform(pose);
      r.body->setInterpolationWorldTransform(pose);
      r.body->activate(true);
    }
  }

  static void BuildJoint(PhysicsWorld::Impl& w, JointRecord& j, BodyRecord* a, BodyRecord* b) {
    ConfigurableJoint& cj = *j.owner;
    Transform& ta = *cj.transform();
    btTransform anchorWorld(ToBt(ta.rotation()), ToBt(ta.TransformPoint(cj.anchor)));
    btTransform frameA = a->body->getWorldTransform().inverse() * anchorWorld;
    btTransform frameB;
    btRigidBody* other = b ? b->body.get() : &btTypedConstraint::getFixedBody();
    if (cj.autoConfigureConnectedAnchor) {
      frameB = b ? b->body->getWorldTransform().inverse() * anchorWorld : anchorWorld;
    } else if (b) {
      btTransform bw = b->body->getWorldTransform();
      frameB = btTransform(bw.getRotation().inverse() * anchorWorld.getRotation(), ToBt(cj.connectedAnchor));
    } else {
      frameB = btTransform(anchorWorld.getRotation(), ToBt(cj.connectedAnchor));
    }
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *other, frameA, frameB);
    auto& c = *j.constraint;
    const JointSettings& s = j.settings;
    for (int i = 0; i < 6; ++i) {
      float lo = 1, hi = -1;  // lower above upper: free
      if (s.motion[i] == JointMotion::Locked) {
        lo = hi = 0;
      } else if (s.motion[i] == JointMotion::Limited) {
        if (i < 3) {
          lo = -s.linearLimit;
          hi = s.linearLimit;
        } else if (i == 3) {
          lo = s.lowX * kDeg2Rad;
          hi = s.highX * kDeg2Rad;
        } else {
          float l = (i == 4 ? s.limitY : s.limitZ) * kDeg2Rad;
          lo = -l;
          hi = l;
        }
      }
      c.setLimit(i, lo, hi);
      // Bullet's default stop ERP (0.2) lets a long joint stretch visibly under load.
      c.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
      const JointDrive& d = i < 3 ? s.linearDrive : s.angularDrive;
      if (s.motion[i] != JointMotion::Locked && (d.stiffness > 0 || d.damping > 0)) {
        c.enableSpring(i, true);
        c.setStiffness(i, d.stiffness);
        c.setDamping(i, d.damping);
        c.setEquilibriumPoint(i, 0);
      }
    }
    w.world.addConstraint(&c, true);  // the joined bodies do not collide with each other
    j.a = a;
    j.b = b;
    a->body->activate(true);
    if (b) b->body->activate(true);
  }

  static JointSettings SettingsOf(const ConfigurableJoint& cj) {
    JointSettings s;
    Rigidbody* rb = cj.connectedBody.Get();
    s.connected = rb ? Pack(rb->id()) : 0;
    s.anchor = cj.anchor;
    s.connectedAnchor = cj.connectedAnchor;
    s.autoConfigure = cj.autoConfigureConnectedAnchor;
    JointMotion m[6] = {cj.xMotion, cj.yMotion, cj.zMotion, cj.angularXMotion, cj.angularYMotion, cj.angularZMotion};
    std::copy(m, m + 6, s.motion);
    s.linearLimit = cj.linearLimit;
    s.lowX = cj.lowAngularXLimit;
    s.highX = cj.highAngularXLimit;
    s.limitY = cj.angularYLimit;
    s.limitZ = cj.angularZLimit;
    s.linearDrive = cj.linearDrive;
    s.angularDrive = cj.angularDrive;
    return s;
  }

  static void SyncJoint(PhysicsWorld::Impl& w, JointRecord& j) {
    ConfigurableJoint& cj = *j.owner;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    Rigidbody* con = cj.connectedBody.Get();
    auto* a = own && own->record_ && own->world_ == cj.world_ ? static_cast<BodyRecord*>(own->record_) : nullptr;
    auto* b = con && con->record_ && con->world_ == cj.world_ ? static_cast<BodyRecord*>(con->record_) : nullptr;
    // A connected body that is gone (or not yet in this world) leaves the joint unbuilt.
    if (cj.connectedBody.id() != ObjectId{} && !b) a = nullptr;
    JointSettings s = SettingsOf(cj);
    if (j.constraint && a == j.a && b == j.b && s == j.settings) return;
    RemoveJointFromWorld(w, j);
    j.settings = s;
    if (a && a != b) BuildJoint(w, j, a, b);
  }

  // The collider behind a Bullet object and the compound child index of a contact point.
  static Collider* ColliderAt(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(o->getUserPointer())->owner;
    if (o->getUserIndex() != kBodyRecord) return nullptr;
    auto* r = static_cast<BodyRecord*>(o->getUserPointer());
    if (r->solids.size() == 1) return r->solids[0];
    return index >= 0 && size_t(index) < r->solids.size() ? r->solids[size_t(index)] : nullptr;
  }

  // Bullet asks for every contact point it makes or refreshes: the pair's material from the
  // two colliders that touch (a compound body's part by its child index).
  static bool ContactMaterial(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                              const btCollisionObjectWrapper* w1, int, int index1) {
    const Collider* c0 = ColliderAt(w0 ? w0->getCollisionObject() : nullptr, index0);
    const Collider* c1 = ColliderAt(w1 ? w1->getCollisionObject() : nullptr, index1);
    if (!c0 || !c1) return false;  // a part being rebuilt: Bullet's own combination stands
    const float f0 = std::max(c0->friction, 0.0f), f1 = std::max(c1->friction, 0.0f);
    cp.m_combinedFriction = std::min(f0 * f1, 10.0f);
    cp.m_combinedRollingFriction =
        std::min(std::max(c0->rollingFriction, 0.0f) * f1 + std::max(c1->rollingFriction, 0.0f) * f0, 10.0f);
    cp.m_combinedRestitution = std::clamp(std::max(c0->restitution, c1->restitution), 0.0f, 1.0f);
    return true;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  gContactAddedCallback = &WorldOps::ContactMaterial;
  impl_->world.setGravity(btVector3(0, -9.81f, 0));
  // Long joints (a model hanging 15 units below its carrier) need more than the default 10.
  impl_->world.getSolverInfo().m_numIterations = 20;
  // Room for a busy road's contacts from the start: the lists never grow in a steady frame.
  constexpr size_t kContacts = 512;
  impl_->touching.reserve(kContacts);
  impl_->found.reserve(kContacts);
  impl_->events.reserve(kContacts);
  impl_->receivers.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  Impl& w = *impl_;
  std::vector<Ref<Component>> movers;  // components whose object left this world's scene
  auto leaving = [&](Component* c) {
    if (scene_ && c->isActiveAndEnabled() && c->gameObject()->scene() && c->gameObject()->scene() != scene_)
      movers.emplace_back(c);
  };
  for (auto& j : w.joints) {
    WorldOps::RemoveJointFromWorld(w, *j);
    leaving(j->owner);
    j->owner->world_ = nullptr;
    j->owner->record_ = nullptr;
  }
  for (auto& c : w.colliders) {
    WorldOps::RemoveColliderFromWorld(w, *c);
    leaving(c->owner);
    c->owner->world_ = nullptr;
    c->owner->record_ = nullptr;
  }
  for (auto& b : w.bodies) {
    WorldOps::RemoveBodyFromWorld(w, *b);
    leaving(b->owner);
    b->owner->velocity_ = FromBt(b->body->getLinearVelocity());
    b->owner->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    b->owner->world_ = nullptr;
    b->owner->record_ = nullptr;
  }
  for (auto& c : w.deadColliders) WorldOps::RemoveColliderFromWorld(w, *c);
  for (auto& b : w.deadBodies) WorldOps::RemoveBodyFromWorld(w, *b);
  // Bodies first, so colliders and joints find them.
  for (int pass = 0; pass < 3; ++pass)
    for (const auto& ref : movers) {
      Component* c = ref.Get();
      if (!c) continue;
      PhysicsWorld& other = Physics::WorldOf(*c->gameObject()->scene());
      if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && pass == 0) other.Add(*rb);
      if (auto* col = dynamic_cast<Collider*>(c); col && pass == 1) other.Add(*col);
      if (auto* j = dynamic_cast<ConfigurableJoint*>(c); j && pass == 2) other.Add(*j);
    }
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(Vec3 g) { impl_->world.setGravity(ToBt(g)); }

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::jointCount() const {
  return size_t(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                              [](const auto& j) { return j->constraint != nullptr; }));
}
size_t PhysicsWorld::contactPairCount() const { return impl_->touching.size(); }

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& rb) {
  Impl& w = *impl_;
  auto r = std::make_unique<BodyRecord>();
  r->owner = &rb;
  r->ref = &rb;
  btTransform pose = PoseOf(*rb.transform());
  r->btShape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, r->btShape.get());
  info.m_startWorldTransform = pose;
  r->body = std::make_unique<btRigidBody>(info);
  r->body->setUserPointer(r.get());
  r->body->setUserIndex(kBodyRecord);
  r->body->setCollisionFlags(r->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // No sleeping: a resting body would stop refreshing its contacts and ignore new forces.
  r->body->setActivationState(DISABLE_DEACTIVATION);
  r->body->setLinearVelocity(ToBt(rb.velocity_));
  r->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  r->written = pose;
  rb.world_ = this;
  rb.record_ = r.get();
  BodyRecord& rec = *r;
  w.bodies.push_back(std::move(r));
  // Colliders already registered below this body become its parts at the next sync.
  WorldOps::RebuildBodyShape(w, rec);
  WorldOps::SyncBodyFields(w, rec);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  Impl& w = *impl_;
  auto it = std::find_if(w.bodies.begin(), w.bodies.end(), [&](const auto& r) { return r->owner == &rb; });
  if (it == w.bodies.end()) return;
  BodyRecord& r = **it;
  rb.velocity_ = FromBt(r.body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(r.body->getAngularVelocity());
  for (auto& j : w.joints)
    if (j->a == &r || j->b == &r) WorldOps::RemoveJointFromWorld(w, *j);
  for (auto& c : w.colliders)
    if (c->body == &r) {
      WorldOps::Detach(w, *c);
      WorldOps::ForgetPairs(w, *c->owner);
    }
  r.owner = nullptr;
  rb.world_ = nullptr;
  rb.record_ = nullptr;
  if (w.dispatching) {
    w.deadBodies.push_back(std::move(*it));
  } else {
    WorldOps::RemoveBodyFromWorld(w, r);
  }
  w.bodies.erase(it);
}

void PhysicsWorld::Add(Collider& c) {
  Impl& w = *impl_;
  auto r = std::make_unique<ColliderRecord>();
  r->owner = &c;
  r->ref = &c;
  c.world_ = this;
  c.record_ = r.get();
  ColliderRecord& rec = *r;
  w.colliders.push_back(std::move(r));
  WorldOps::Attach(*this, w, rec);
}

void PhysicsWorld::Remove(Collider& c) {
  Impl& w = *impl_;
  auto it = std::find_if(w.colliders.begin(), w.colliders.end(), [&](const auto& r) { return r->owner == &c; });
  if (it == w.colliders.end()) return;
  ColliderRecord& r = **it;
  if (r.body && !r.object) {
    // Keep the compound's child indices valid until the rebuild at the next sync.
    std::replace(r.body->solids.begin(), r.body->solids.end(), &c, static_cast<Collider*>(nullptr));
    r.body->shapeDirty = true;
  }
  WorldOps::ForgetPairs(w, c);
  r.owner = nullptr;
  c.world_ = nullptr;
  c.record_ = nullptr;
  if (w.dispatching) {
    w.deadColliders.push_back(std::move(*it));
  } else {
    WorldOps::RemoveColliderFromWorld(w, r);
  }
  w.colliders.erase(it);
}

void PhysicsWorld::Add(ConfigurableJoint& j) {
  auto r = std::make_unique<JointRecord>();
  r->owner = &j;
  j.world_ = this;
  j.record_ = r.get();
  impl_->joints.push_back(std::move(r));
}

void PhysicsWorld::Remove(ConfigurableJoint& j) {
  Impl& w = *impl_;
  auto it = std::find_if(w.joints.begin(), w.joints.end(), [&](const auto& r) { return r->owner == &j; });
  if (it == w.joints.end()) return;
  (*it)->owner = nullptr;
  j.world_ = nullptr;
  j.record_ = nullptr;
  if (w.dispatching) {
    w.deadJoints.push_back(std::move(*it));
  } else {
    WorldOps::RemoveJointFromWorld(w, **it);
  }
  w.joints.erase(it);
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (dt <= 0) return;
  if (dt != w.dt) {
    w.dt = dt;
    for (auto& b : w.bodies) b->drag = -1;  // damping depends on the step
  }
  SyncToBullet();
  Simulate(dt);
  WriteBack();
  FindContacts();
  DispatchContacts();
  RemoveDeferred();
}

// 1. sync. Colliders first: a changed shape, trigger flag or owning body re-attaches.
void PhysicsWorld::SyncToBullet() {
  Impl& w = *impl_;
  for (auto& cp : w.colliders) {
    ColliderRecord& r = *cp;
    Collider& c = *r.owner;
    Rigidbody* rb = WorldOps::LiveBodyAbove(c, this);
    BodyRecord* body = rb ? static_cast<BodyRecord*>(rb->record_) : nullptr;
    if (!r.attached || c.shape() != r.shape || c.isTrigger != r.trigger || body != r.body ||
        !(AbsScale(c.transform()->lossyScale()) == r.scale)) {
      if (body != r.body || c.isTrigger != r.trigger) WorldOps::ForgetPairs(w, c);
      WorldOps::Detach(w, r);
      WorldOps::Attach(*this, w, r);
    }
  }
  for (auto& bp : w.bodies) {
    BodyRecord& r = *bp;
    WorldOps::SyncBodyPose(r);
    if (r.shapeDirty) WorldOps::RebuildBodyShape(w, r);
    WorldOps::SyncBodyFields(w, r);
    r.velocityBefore = r.body->getLinearVelocity();
  }
  for (auto& cp : w.colliders) {
    ColliderRecord& r = *cp;
    if (!r.object) continue;
    btTransform pose = ColliderPose(*r.owner, r.shape);
    if (PoseDiffers(pose, r.lastPose)) {
      r.object->setWorldTransform(pose);
      r.lastPose = pose;
      w.world.updateSingleAabb(r.object.get());
    }
  }
  for (auto& j : w.joints) WorldOps::SyncJoint(w, *j);
}

// 2. simulate exactly one step of dt.
void PhysicsWorld::Simulate(float dt) {
  Impl& w = *impl_;
  w.world.stepSimulation(dt, 0, dt);
}

// 3. write back.
void PhysicsWorld::WriteBack() {
  Impl& w = *impl_;
  for (auto& bp : w.bodies) {
    BodyRecord& r = *bp;
    if (r.kinematic == 1) continue;
    const btTransform& t = r.body->getWorldTransform();
    Transform& tr = *r.owner->transform();
    tr.SetPosition(FromBt(t.getOrigin()));
    tr.SetRotation(FromBt(t.getRotation()));
    r.written = PoseOf(tr);  // read back through the parent chain, as the next sync compares
  }
  for (auto& cp : w.colliders) {
    ColliderRecord& r = *cp;
    if (!r.object || !r.body) continue;
    r.lastPose = ColliderPose(*r.owner, r.shape);
    r.object->setWorldTransform(r.lastPose);
  }
}

// 4. contacts: one entry per collider pair with a point at distance ≤ 0.
void PhysicsWorld::FindContacts() {
  Impl& w = *impl_;
  w.found.clear();
  int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > 0) continue;
      Collider* c0 = WorldOps::ColliderAt(o0, pt.m_index0);
      Collider* c1 = WorldOps::ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      Rigidbody* b0 = c0->attachedRigidbody();
      Rigidbody* b1 = c1->attachedRigidbody();
      if (b0 && b0 == b1) continue;  // a body's trigger touching the same body
      bool trigger = c0->isTrigger || c1->isTrigger;
      if (trigger ? (!b0 && !b1) : !((b0 && !b0->isKinematic) || (b1 && !b1->isKinematic))) continue;
      ContactPair p;
      p.c0 = c0;
      p.c1 = c1;
      p.k0 = Pack(c0->id());
      p.k1 = Pack(c1->id());
      p.trigger = trigger;
      p.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      p.normal = FromBt(pt.m_normalWorldOnB);  // from object 1 towards object 0
      if (p.k1 < p.k0) {
        std::swap(p.k0, p.k1);
        std::swap(p.c0, p.c1);
        p.normal = -p.normal;
      }
      p.order = static_cast<uint32_t>(w.found.size());
      w.found.push_back(std::move(p));
    }
  }
  // Ordered by pair, the first reported point of a pair first (what a stable sort gives, without
  // the temporary buffer a stable sort allocates every step).
  std::sort(w.found.begin(), w.found.end(), [](const ContactPair& a, const ContactPair& b) {
    return a < b || (a.SameKey(b) && a.order < b.order);
  });
  w.found.erase(std::unique(w.found.begin(), w.found.end(), [](const auto& a, const auto& b) { return a.SameKey(b); }),
                w.found.end());

  w.events.clear();
  {
    size_t i = 0, j = 0;
    while (i < w.found.size() || j < w.touching.size()) {
      if (j == w.touching.size() || (i < w.found.size() && w.found[i] < w.touching[j])) {
        w.events.push_back({w.found[i++], true});
      } else if (i == w.found.size() || w.touching[j] < w.found[i]) {
        w.events.push_back({w.touching[j++], false});
      } else {
        ++i;
        ++j;
      }
    }
  }
  std::swap(w.touching, w.found);
}

// 5. dispatch. Records removed by a callback leave the world afterwards.
void PhysicsWorld::DispatchContacts() {
  Impl& w = *impl_;
  if (!w.events.empty()) {
    w.dispatching = true;
    std::vector<Ref<Component>>& receivers = w.receivers;  // kept: dispatching allocates nothing
    for (const ContactEvent& e : w.events) {
      for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? e.pair.c0 : e.pair.c1).Get();
        Collider* other = (side == 0 ? e.pair.c1 : e.pair.c0).Get();
        // A collider that left the world (or is going) hears nothing more.
        if (!self || !other || !self->world_ || Doomed(self)) continue;
        if (e.enter && (!other->world_ || Doomed(other))) continue;
        receivers.clear();
        for (const auto& comp : self->gameObject()->components()) receivers.emplace_back(comp.get());
        Rigidbody* selfBody = self->attachedRigidbody();
        if (selfBody && selfBody->gameObject() != self->gameObject())
          for (const auto& comp : selfBody->gameObject()->components()) receivers.emplace_back(comp.get());
        Collision col;
        if (!e.pair.trigger) {
          col.other = other->gameObject();
          col.collider = other;
          col.rigidbody = other->attachedRigidbody();
          col.point = e.pair.point;
          col.normal = side == 0 ? e.pair.normal : -e.pair.normal;
          // Velocities from before the step: the solver has already stopped an impact.
          auto before = [](Rigidbody* rb) {
            return rb && rb->record_ ? FromBt(static_cast<BodyRecord*>(rb->record_)->velocityBefore) : Vec3{};
          };
          Vec3 vs = before(selfBody);
          Vec3 vo = before(col.rigidbody);
          col.relativeVelocity = vo - vs;
        }
        for (const auto& ref : receivers) {
          Component* comp = ref.Get();
          // Stop as soon as either side went away inside an earlier callback.
          if (!comp || Doomed(comp) || !e.pair.c0 || !e.pair.c1 || Doomed(self) || !self->world_) break;
          if (e.pair.trigger) {
            if (e.enter)
              comp->OnTriggerEnter(*other);
            else
              comp->OnTriggerExit(*other);
          } else {
            if (e.enter)
              comp->OnCollisionEnter(col);
            else
              comp->OnCollisionExit(col);
          }
        }
      }
    }
    w.dispatching = false;
  }
}

// 6. the records removed during the dispatch leave the world.
void PhysicsWorld::RemoveDeferred() {
  Impl& w = *impl_;
  for (auto& r : w.deadJoints) WorldOps::RemoveJointFromWorld(w, *r);
  for (auto& r : w.deadColliders) WorldOps::RemoveColliderFromWorld(w, *r);
  for (auto& r : w.deadBodies) WorldOps::RemoveBodyFromWorld(w, *r);
  w.deadJoints.clear();
  w.deadColliders.clear();
  w.deadBodies.clear();
}

// ---- queries ---------------------------------------------------------------------------

namespace {
struct ClosestSolidRay final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int childIndex = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  std::vector<Collider*>* out = nullptr;
  int count = 0;
  const btCollisionObject* probe = nullptr;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeIs0 = w0->getCollisionObject() == probe;
    const btCollisionObject* o = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = WorldOps::ColliderAt(o, probeIs0 ? index1 : index0);
    if (c && std::find(out->begin(), out->end(), c) == out->end()) {
      out->push_back(c);
      ++count;
    }
    return 0;
  }
};
}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) const {
  Vec3 dir = direction.Normalized();
  if (dir == Vec3{} || maxDistance <= 0) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  ClosestSolidRay cb(from, to);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Collider* c = WorldOps::ColliderAt(cb.m_collisionObject, cb.childIndex);
  if (!c) return false;
  if (hit) {
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->collider = c;
  }
  return true;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) const {
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb;
  cb.out = &out;
  cb.probe = &probe;
  impl_->world.contactTest(&probe, cb);
  return cb.count;
}

}  // namespace vx
