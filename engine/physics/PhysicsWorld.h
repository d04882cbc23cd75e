// PhysicsWorld: the Bullet dynamics world of one scene (a scene module, dropped with the
// scene). It keeps the records of bodies, colliders and joints, syncs them with their
// components before each step, writes poses back after it, and turns the step's contact
// manifolds into enter/exit callbacks dispatched once the step is over.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace vx {

class Collider;
class ConfigurableJoint;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public SceneModule {
 public:
  PhysicsWorld();
  // Detaches every component still registered; those whose object moved to another scene
  // (DontDestroyOnLoad) join that scene's world.
  ~PhysicsWorld() override;

  // One step of dt seconds: sync, simulate, write back, then the contact callbacks.
  void Step(float dt);

  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) const;
  int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) const;

  // Counts for tests and diagnostics.
  size_t bodyCount() const;
  size_t colliderCount() const;
  size_t jointCount() const;        // joints built in the world
  size_t contactPairCount() const;  // touching pairs found by the last step

  // Called by the components' lifecycle hooks. Removal during a dispatch is deferred.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(ConfigurableJoint& joint);
  void Remove(ConfigurableJoint& joint);

  struct Impl;  // Bullet lives here

 private:
  friend class Physics;
  // The phases of Step, in order.
  void SyncToBullet();      // components → Bullet: shapes, poses, body fields, joints
  void Simulate(float dt);  // exactly one Bullet step of dt
  void WriteBack();         // Bullet → transforms of the dynamic bodies and their colliders
  void FindContacts();      // touching pairs of this step, compared with the last: enter/exit
  void DispatchContacts();  // the callbacks; removals wait until they are done
  void RemoveDeferred();    // what the callbacks removed leaves the world
  Scene* scene_ = nullptr;  // the owning scene, set by Physics::WorldOf
  std::unique_ptr<Impl> impl_;
};

}  // namespace vx
