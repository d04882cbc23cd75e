// Physics: installs one PhysicsStep hook per runtime (marked by a module of the persistent
// scene, which lives exactly as long as the runtime) and forwards queries to the active world.
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vx {

namespace {
struct PhysicsHookMarker final : SceneModule {};
}  // namespace

// Null for a static collider as well as for an empty hit, so a null body does not mean the ray
// missed.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Physics::Install() {
  Runtime* rt = Runtime::Current();
  // A second hook would step both worlds twice per physics step; with no current runtime nothing
  // is marked, so a later call can still install.
  if (!rt || rt->persistentScene().FindModule<PhysicsHookMarker>()) return;
  rt->persistentScene().Module<PhysicsHookMarker>();
  rt->AddHook(FramePhase::PhysicsStep, [] {
    Runtime& r = Runtime::Get();
    float dt = Time::fixedDeltaTime();
    // FindModule, unlike WorldOf, creates no world for a scene that has no physics.
    if (auto* w = r.activeScene().FindModule<PhysicsWorld>()) w->Step(dt);
    if (auto* w = r.persistentScene().FindModule<PhysicsWorld>()) w->Step(dt);
  });
}

PhysicsWorld& Physics::WorldOf(Scene& scene) {
  PhysicsWorld& w = scene.Module<PhysicsWorld>();
  // ~PhysicsWorld compares this with each component's scene to hand those that moved elsewhere to
  // their new world.
  w.scene_ = &scene;
  return w;
}

Vec3 Physics::gravity() { return WorldOf(Runtime::Get().activeScene()).gravity(); }

void Physics::SetGravity(Vec3 g) {
  Install();
  // Applies to this scene's world alone; another scene's world starts at -9.81.
  WorldOf(Runtime::Get().activeScene()).SetGravity(g);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
  auto* w = Runtime::Get().activeScene().FindModule<PhysicsWorld>();
  return w && w->Raycast(origin, direction, maxDistance, hit);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out) {
  auto* w = Runtime::Get().activeScene().FindModule<PhysicsWorld>();
  // Hits are appended without clearing out; a collider already in it is not counted.
  return w ? w->OverlapSphere(center, radius, out) : 0;
}

}  // namespace vx
