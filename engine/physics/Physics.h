// Physics: the entry points that span worlds — installing the step hook into the runtime and
// queries against the active scene's world (rays, overlaps, gravity).
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace vx {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Scene;

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
};

class Physics {
 public:
  // Adds the step hook to the current runtime once (later calls do nothing). Bodies and
  // colliders call it when they are enabled, so an app need not.
  static void Install();
  // The world of a scene, created on first use.
  static PhysicsWorld& WorldOf(Scene& scene);

  // Gravity of the active scene's world (default (0, -9.81, 0)).
  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  // Nearest solid collider hit by the ray within maxDistance in the active scene (triggers
  // are skipped); fills *hit when given.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
  // Colliders of the active scene touching the sphere (triggers included); answers their count.
  static int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out);
};

}  // namespace vx
