// NavWorld: a scene's navigation state — the Detour navmesh, its query object and the one crowd
// that moves the scene's agents. Stepped with the physics, at the fixed step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace vx {

class NavMeshAgent;

class NavWorld final : public SceneModule {
 public:
  NavWorld();
  ~NavWorld() override;

  // The world of a scene, created on first use; installs the crowd step into the runtime.
  static NavWorld& Of(Scene& scene);

  bool hasNavMesh() const { return navMesh_ != nullptr; }
  dtNavMesh* navMesh() const { return navMesh_; }
  dtNavMeshQuery* query() const { return query_; }
  dtCrowd* crowd() const { return crowd_; }
  int crowdCapacity() const { return maxAgents_; }

  // Takes a freshly made navmesh (owned from now on); the crowd is made for it and agents
  // waiting for a navmesh join it.
  bool Adopt(dtNavMesh* mesh, int maxAgents, float maxAgentRadius);

  // Agents of this scene, joined to the crowd or waiting for a navmesh.
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  int agentsInCrowd() const;

  // One crowd update of dt seconds; agents write their new positions to their Transforms.
  void Step(float dt);

  // The nearest navmesh point within halfExtents of p; false when there is none.
  bool NearestPoint(Vec3 p, Vec3 halfExtents, Vec3* out, uint64_t* poly = nullptr) const;

 private:
  void Release();
  dtNavMesh* navMesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int maxAgents_ = 0;
  static constexpr size_t kAgentRoom = 256;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace vx
