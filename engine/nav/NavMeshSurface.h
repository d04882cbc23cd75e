// NavMeshSurface: builds its scene's navmesh when it wakes, from the meshes of the objects
// carrying `sourceTag` (their world triangles). The mesh is tiled: only tiles that hold
// source triangles are built, and RebuildArea rebuilds just the tiles touching a box.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class dtNavMesh;

namespace vx {

struct NavBuildGeometry;

class NavMeshSurface final : public Component {
 public:
  ~NavMeshSurface() override;

  // Authored build values, in world units (degrees for the slope).
  std::string sourceTag = "street";
  float agentRadius = 1.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.5f;
  float maxSlope = 45;
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  int tileSize = 128;  // cells along a tile's side
  float detailSampleDistance = 6;  // world units between height samples of the detail mesh
  bool monotoneRegions = true;     // faster than watershed; fine for long, open roads
  int maxAgents = 128;  // of the scene's crowd
  int buildThreads = 4;  // workers making tiles at once (the machine's cores permitting)

  void Awake() override;  // builds at once

  // Builds the whole navmesh again; false (and a log line) when nothing walkable was found.
  bool Build();
  // Rebuilds the tiles that touch the box (after a source mesh moved or changed).
  int RebuildArea(Vec3 min, Vec3 max);

  // Figures of the last build.
  int tilesBuilt() const { return tilesBuilt_; }
  int triangleCount() const { return triangles_; }
  double buildMilliseconds() const { return buildMs_; }

 private:
  struct TileData {
    unsigned char* data = nullptr;  // Detour tile data, freed by the mesh once added
    int size = 0;
  };
  TileData MakeTile(int tx, int tz) const;  // thread-safe: reads the gathered sources only
  static bool AddTile(dtNavMesh* mesh, TileData& t);
  bool BuildTile(dtNavMesh* mesh, int tx, int tz);
  void Gather();
  NavBuildGeometry* geometry_ = nullptr;
  int tilesBuilt_ = 0;
  int triangles_ = 0;
  double buildMs_ = 0;
};

}  // namespace vx
