// NavMeshAgent: an agent of its scene's crowd. While enabled it moves its object's Transform
// over the navmesh (a Rigidbody on the object is made kinematic and follows); disabled, it
// leaves the crowd and the body is dynamic again, moved by physics alone. Re-enabled, it joins
// where the object stands and resumes the last velocity or destination it was given.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

namespace vx {

class NavWorld;

class NavMeshAgent final : public Component {
 public:
  ~NavMeshAgent() override;

  // Fields; a change of speed, radius or height reaches the crowd through the setters.
  float radius = 1.5f;
  float height = 2.0f;
  float acceleration = 100000;  // high: a velocity set by code is taken at the next step

  float speed() const { return speed_; }
  void SetSpeed(float s);

  // The agent's current velocity; setting one drives the agent at it (its speed limit grows to
  // fit) until a path or another velocity is given.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);

  // A path from the agent's position to dest over the navmesh; false and an invalid path when
  // the agent is not on the navmesh. A destination off the mesh gives a partial path.
  bool CalculatePath(Vec3 dest, NavMeshPath& path) const;
  // Drives to the end of the path; refused (false) for an invalid one or off the navmesh.
  bool SetPath(const NavMeshPath& path);
  // True while the agent is in the crowd and stands on the navmesh.
  bool isOnNavMesh() const;
  // Moves the agent (and its object) to the navmesh point nearest to p.
  bool Warp(Vec3 p);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by NavWorld.
  void JoinCrowd();
  void LeaveCrowd();
  void AfterCrowdStep();
  void Detach();
  bool inCrowd() const { return index_ >= 0; }

 private:
  enum class Goal { None, Velocity, Target };
  void Apply();
  void SetBodyKinematic(bool kinematic);
  NavWorld* world_ = nullptr;
  int index_ = -1;
  float speed_ = 3.5f;
  Goal goal_ = Goal::None;
  Vec3 goalVelocity_{};
  Vec3 goalTarget_{};
  uint64_t goalPoly_ = 0;
  bool bodyWasKinematic_ = false;
  bool bodyTaken_ = false;
};

}  // namespace vx
