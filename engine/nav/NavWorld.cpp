// NavWorld: owns the Detour objects of a scene and steps its crowd at every fixed step.
#include "engine/nav/NavWorld.h"

#include <algorithm>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace vx {

namespace {
// Steps the crowd of the active scene and keeps agents attached across navmesh changes. The marker
// module in the persistent scene ensures the step hook is added once per runtime, however many
// scenes ask for a world. A step moves the crowd first, then lets the agents copy their positions
// out. Adopt swaps the mesh, query and crowd together, with agents leaving the old crowd and
// joining the new one.
struct NavHookMarker final : SceneModule {};

void InstallHook() {
  Runtime* rt = Runtime::Current();
  if (!rt || rt->persistentScene().FindModule<NavHookMarker>()) return;
  rt->persistentScene().Module<NavHookMarker>();
  rt->AddHook(FramePhase::PhysicsStep, [] {
    if (auto* w = Runtime::Get().activeScene().FindModule<NavWorld>()) w->Step(Time::fixedDeltaTime());
  });
}
}  // namespace

NavWorld::NavWorld() { agents_.reserve(kAgentRoom); }  // agents come and go without growing it

NavWorld::~NavWorld() {
  // Agents outliving the module (destroyed after it) must not reach back into it; each
  // unregisters itself, so walk a copy.
  const std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* a : agents) a->Detach();
  Release();
}

NavWorld& NavWorld::Of(Scene& scene) {
  InstallHook();
  return scene.Module<NavWorld>();
}

// The crowd and query point into the mesh, so they are freed before it. Nulling the pointers lets
// a repeated call do nothing.
void NavWorld::Release() {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(navMesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  navMesh_ = nullptr;
}

bool NavWorld::Adopt(dtNavMesh* mesh, int maxAgents, float maxAgentRadius) {
  // Agents must leave while the old crowd still exists; they stay registered and keep their goals.
  for (NavMeshAgent* a : agents_) a->LeaveCrowd();
  Release();
  navMesh_ = mesh;
  if (!mesh) return false;
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  maxAgents_ = std::max(1, maxAgents);
  // On failure the new mesh is freed too, since it is already owned.
  if (!query_ || dtStatusFailed(query_->init(mesh, 2048)) || !crowd_ || !crowd_->init(maxAgents_, maxAgentRadius, mesh)) {
    Release();
    return false;
  }
  for (NavMeshAgent* a : agents_) a->JoinCrowd();
  return true;
}

void NavWorld::Register(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavWorld::Unregister(NavMeshAgent* agent) { std::erase(agents_, agent); }

int NavWorld::agentsInCrowd() const {
  return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->inCrowd(); }));
}

void NavWorld::Step(float dt) {
  if (!crowd_ || dt <= 0) return;
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) a->AfterCrowdStep();
}

bool NavWorld::NearestPoint(Vec3 p, Vec3 halfExtents, Vec3* out, uint64_t* poly) const {
  if (!query_) return false;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  const float c[3] = {p.x, p.y, p.z}, e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // findNearestPoly can succeed with no polygon, so ref is checked; out and poly stay untouched on
  // failure.
  if (dtStatusFailed(query_->findNearestPoly(c, e, &filter, &ref, nearest)) || !ref) return false;
  if (out) *out = {nearest[0], nearest[1], nearest[2]};
  if (poly) *poly = ref;
  return true;
}

}  // namespace vx
