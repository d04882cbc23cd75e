// NavMeshAgent: a thin owner of one dtCrowd agent slot.
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vx {

namespace {
// Keeps a component and its slot in the scene's crowd in step. The last goal and speed are stored
// in the component and pushed into the crowd by Apply, so a goal given outside the crowd waits and
// is requested on joining. Enabling registers with the NavWorld before trying to join; if no crowd
// exists yet, Adopt makes the agent join later. After a crowd update, a walking agent's position
// goes back to the Transform. A slot index of -1 means not in the crowd.
constexpr float kPlaceExtents[3] = {2, 4, 2};  // how far from the mesh an agent may join it
constexpr int kMaxPathPolys = 512;

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

NavMeshAgent::~NavMeshAgent() { Detach(); }

// Runs from disable, destroy, the destructor and NavWorld's destructor; clearing world_ makes
// later calls do nothing. LeaveCrowd comes first because it reaches the crowd through world_.
void NavMeshAgent::Detach() {
  if (world_) {
    NavWorld* w = world_;
    LeaveCrowd();
    world_ = nullptr;
    w->Unregister(this);
  }
}

void NavMeshAgent::OnEnable() {
  world_ = &NavWorld::Of(*gameObject()->scene());
  world_->Register(this);
  SetBodyKinematic(true);
  JoinCrowd();
}

void NavMeshAgent::OnDisable() {
  Detach();
  SetBodyKinematic(false);
}

void NavMeshAgent::OnDestroy() { Detach(); }

void NavMeshAgent::SetBodyKinematic(bool kinematic) {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return;
  if (kinematic) {
    // Saves the body's own setting once per takeover: a second enable without a disable would
    // otherwise record the forced true and lose a dynamic body's false.
    if (!bodyTaken_) bodyWasKinematic_ = rb->isKinematic;
    bodyTaken_ = true;
    rb->isKinematic = true;
  } else if (bodyTaken_) {
    bodyTaken_ = false;
    rb->isKinematic = bodyWasKinematic_;  // physics takes over, the body at rest
  }
}

void NavMeshAgent::JoinCrowd() {
  if (index_ >= 0 || !world_ || !world_->crowd()) return;
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed_;
  // This range and the next grow with the radius: 1.5 gives 12 and 45 world units.
  p.collisionQueryRange = radius * 8;
  p.pathOptimizationRange = radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  const Vec3 at = transform()->position();
  const float pos[3] = {at.x, at.y, at.z};
  // Gives -1 when the crowd is full; the goal is kept for a later join. A start too far from the
  // mesh can still get a slot, so a valid index alone does not mean the agent is on the navmesh.
  index_ = world_->crowd()->addAgent(pos, &p);
  if (index_ >= 0) Apply();
}

void NavMeshAgent::LeaveCrowd() {
  if (index_ >= 0 && world_ && world_->crowd()) world_->crowd()->removeAgent(index_);
  index_ = -1;
}

void NavMeshAgent::Apply() {
  if (index_ < 0) return;
  dtCrowd* crowd = world_->crowd();
  if (goal_ == Goal::Velocity) {
    const float v[3] = {goalVelocity_.x, goalVelocity_.y, goalVelocity_.z};
    crowd->requestMoveVelocity(index_, v);
  } else if (goal_ == Goal::Target) {
    const float t[3] = {goalTarget_.x, goalTarget_.y, goalTarget_.z};
    crowd->requestMoveTarget(index_, static_cast<dtPolyRef>(goalPoly_), t);
  }
  dtCrowdAgentParams p = crowd->getAgent(index_)->params;
  // A velocity of (6, 0, 8) has length 10 and lifts a limit of 3.5 to 10; the next target goal
  // brings 3.5 back.
  p.maxSpeed = goal_ == Goal::Velocity ? std::max(speed_, Length(goalVelocity_)) : speed_;
  crowd->updateAgentParameters(index_, &p);
}

void NavMeshAgent::SetSpeed(float s) {
  speed_ = std::max(0.0f, s);
  if (index_ >= 0) Apply();
}

Vec3 NavMeshAgent::velocity() const {
  if (index_ < 0) return goal_ == Goal::Velocity ? goalVelocity_ : Vec3{};
  const float* v = world_->crowd()->getAgent(index_)->vel;
  return {v[0], v[1], v[2]};
}

void NavMeshAgent::SetVelocity(Vec3 v) {
  goal_ = Goal::Velocity;
  goalVelocity_ = v;
  Apply();
}

bool NavMeshAgent::isOnNavMesh() const {
  if (index_ < 0) return false;
  const dtCrowdAgent* a = world_->crowd()->getAgent(index_);
  return a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::CalculatePath(Vec3 dest, NavMeshPath& path) const {
  path.Clear();
  if (!isOnNavMesh() || !world_->query()) return false;
  const dtCrowdAgent* a = world_->crowd()->getAgent(index_);
  dtNavMeshQuery* q = world_->query();
  const dtQueryFilter* filter = world_->crowd()->getFilter(a->params.queryFilterType);
  const dtPolyRef startRef = a->corridor.getFirstPoly();
  const float* start = a->npos;
  // The destination's polygon; off the mesh, the nearest one in a wide search stands in and
  // the path can only be partial.
  const float d[3] = {dest.x, dest.y, dest.z};
  dtPolyRef endRef = 0;
  float endPos[3];
  bool offMesh = false;
  // A search that finds nothing can still report success with a zero reference, so both are
  // tested.
  if (dtStatusFailed(q->findNearestPoly(d, kPlaceExtents, filter, &endRef, endPos)) || !endRef) {
    const float wide[3] = {1000, 1000, 1000};
    if (dtStatusFailed(q->findNearestPoly(d, wide, filter, &endRef, endPos)) || !endRef) return false;
    offMesh = true;
  } else if (std::fabs(endPos[0] - d[0]) > 0.01f || std::fabs(endPos[2] - d[2]) > 0.01f) {
    offMesh = true;  // beside the mesh, within the placement box: the nearest point is not dest
  }
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus st = q->findPath(startRef, endRef, start, endPos, filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  float target[3] = {endPos[0], endPos[1], endPos[2]};
  const bool reached = polys[count - 1] == endRef;
  // The search stopped short, so the end moves to the point of the last reached polygon closest to
  // the wanted one.
  if (!reached) q->closestPointOnPoly(polys[count - 1], endPos, target, nullptr);
  float straight[kMaxPathPolys * 3];
  int corners = 0;
  q->findStraightPath(start, target, polys, count, straight, nullptr, nullptr, &corners, kMaxPathPolys);
  path.corners.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  path.endPoly = polys[count - 1];
  path.status = (reached && !offMesh && !dtStatusDetail(st, DT_PARTIAL_RESULT)) ? NavMeshPathStatus::PathComplete
                                                                                 : NavMeshPathStatus::PathPartial;
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty() || !path.endPoly || index_ < 0) return false;
  goal_ = Goal::Target;
  // Only the end point and its polygon are handed over; the crowd plans its own corridor, so the
  // corners between do not steer the agent.
  goalTarget_ = path.corners.back();
  goalPoly_ = path.endPoly;
  Apply();
  return true;
}

bool NavMeshAgent::Warp(Vec3 p) {
  if (!world_) return false;
  Vec3 on;
  if (!world_->NearestPoint(p, {kPlaceExtents[0], kPlaceExtents[1], kPlaceExtents[2]}, &on)) return false;
  // The Transform is set before rejoining because JoinCrowd reads its start from there; the new
  // slot gets the stored goal again through Apply.
  transform()->SetPosition(on);
  LeaveCrowd();
  JoinCrowd();
  return true;
}

void NavMeshAgent::AfterCrowdStep() {
  if (index_ < 0) return;
  const dtCrowdAgent* a = world_->crowd()->getAgent(index_);
  if (!a->active || a->state != DT_CROWDAGENT_STATE_WALKING) return;
  transform()->SetPosition({a->npos[0], a->npos[1], a->npos[2]});
}

}  // namespace vx
