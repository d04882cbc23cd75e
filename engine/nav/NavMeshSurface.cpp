// NavMeshSurface: the Recast pipeline per tile (rasterise, filter walkable, regions, contours,
// poly mesh, detail mesh) and the Detour tiles made from it.
#include "engine/nav/NavMeshSurface.h"

#include <Recast.h>
#include <DetourNavMesh.h>
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/MeshRenderer.h"

namespace vx {

// The source triangles in world space and which tiles each one touches.
struct NavBuildGeometry {
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;
  // Indexed z * tilesX + x; a triangle near a tile edge is listed in several tiles.
  std::vector<std::vector<int>> tileTris;  // per tile: triangle indices
};

namespace {

// Detour's default query filter skips polygons whose flags are zero, so walkable ones need at
// least one bit set.
constexpr unsigned short kWalkFlag = 1;

// Owns the intermediate Recast objects of one tile, so an early return in MakeTile frees whatever
// was allocated up to then; the free functions accept null.
struct RecastTile {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastTile() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Walks the hierarchy depth first. An inactive object cuts off its whole subtree, while an
// untagged one is passed over but its children are still searched.
void Collect(GameObject* go, const std::string& tag, NavBuildGeometry& g) {
  if (!go->activeInHierarchy()) return;
  if (go->CompareTag(tag))
    if (auto* mr = go->GetComponent<MeshRenderer>(); mr && mr->mesh) {
      const Mat4 m = go->transform()->localToWorldMatrix();
      const int base = static_cast<int>(g.verts.size() / 3);
      for (const MeshVertex& v : mr->mesh->vertices) {
        const Vec3 w = m.TransformPoint(v.position);
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
      }
      for (uint32_t i : mr->mesh->indices) g.tris.push_back(base + static_cast<int>(i));
    }
  for (size_t i = 0; i < go->childCount(); ++i) Collect(go->child(i), tag, g);
}

unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() { delete geometry_; }

void NavMeshSurface::Awake() { Build(); }

// Replaces the geometry that MakeTile reads, so it must not run while workers are making tiles.
// With no vertices it returns before the grid is set up; callers test verts for empty before using
// the grid.
void NavMeshSurface::Gather() {
  delete geometry_;
  geometry_ = new NavBuildGeometry();
  NavBuildGeometry& g = *geometry_;
  Scene* scene = gameObject()->scene();
  for (size_t i = 0; i < scene->rootCount(); ++i) Collect(scene->root(i), sourceTag, g);
  triangles_ = static_cast<int>(g.tris.size() / 3);
  if (g.verts.empty()) return;
  rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), g.bmin, g.bmax);
  g.tileWorld = static_cast<float>(tileSize) * cellSize;
  // Defaults give tiles of 128 * 0.5 = 64 units, so a width of 150 needs 3 tiles. An extent of 0
  // would give none, hence the minimum of 1 below.
  g.tilesX = static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / g.tileWorld));
  g.tilesZ = static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / g.tileWorld));
  g.tilesX = std::max(g.tilesX, 1);
  g.tilesZ = std::max(g.tilesZ, 1);
  g.tileTris.assign(static_cast<size_t>(g.tilesX * g.tilesZ), {});
  // A triangle goes to every tile its box (grown by the tile border) touches.
  const float border = (std::ceil(agentRadius / cellSize) + 3) * cellSize;
  for (int t = 0; t < triangles_; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[static_cast<size_t>(g.tris[static_cast<size_t>(t * 3 + k)]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    // With a border of 3 and tiles of 64, a triangle spanning 62 to 63 from the minimum reaches
    // (62 - 3) / 64 = 0 and (63 + 3) / 64 = 1, so both tiles get it. Clamping keeps the grown box
    // inside the grid.
    const int x0 = std::max(0, static_cast<int>((lo[0] - border - g.bmin[0]) / g.tileWorld));
    const int x1 = std::min(g.tilesX - 1, static_cast<int>((hi[0] + border - g.bmin[0]) / g.tileWorld));
    const int z0 = std::max(0, static_cast<int>((lo[1] - border - g.bmin[2]) / g.tileWorld));
    const int z1 = std::min(g.tilesZ - 1, static_cast<int>((hi[1] + border - g.bmin[2]) / g.tileWorld));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) g.tileTris[static_cast<size_t>(z * g.tilesX + x)].push_back(t);
  }
}

// Gathers, makes tile data on several threads, then adds the tiles and hands the mesh to NavWorld.
// A failed mesh setup returns before Adopt, so the scene keeps its current navmesh; an empty
// gather adopts null, which drops it.
bool NavMeshSurface::Build() {
  const auto t0 = std::chrono::steady_clock::now();
  tilesBuilt_ = 0;
  Gather();
  NavWorld& world = NavWorld::Of(*gameObject()->scene());
  const NavBuildGeometry& g = *geometry_;
  if (g.verts.empty()) {
    Log::Warning("NavMeshSurface on ", name(), ": no mesh tagged \"", sourceTag, "\"; no navmesh");
    world.Adopt(nullptr, maxAgents, agentRadius);
    return false;
  }
  dtNavMeshParams params{};
  rcVcopy(params.orig, g.bmin);
  params.tileWidth = params.tileHeight = g.tileWorld;
  const unsigned tiles = NextPow2(static_cast<unsigned>(g.tilesX * g.tilesZ));
  unsigned tileBits = 0;
  while ((1u << tileBits) < tiles) ++tileBits;
  // Tile and polygon numbers share 22 bits of a polygon reference. Nine tiles round up to 16,
  // taking 4 bits and leaving 18, or 262144 polygons per tile; the cap of 14 leaves at least 8
  // bits, or 256 polygons.
  tileBits = std::min(tileBits, 14u);
  params.maxTiles = static_cast<int>(1u << tileBits);
  params.maxPolys = static_cast<int>(1u << (22 - tileBits));
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    Log::Error("NavMeshSurface on ", name(), ": the navmesh could not be set up");
    return false;
  }
  // Tiles are independent: a few workers make their data, the mesh takes them in order.
  std::vector<std::pair<int, int>> wanted;
  for (int z = 0; z < g.tilesZ; ++z)
    for (int x = 0; x < g.tilesX; ++x)
      if (!g.tileTris[static_cast<size_t>(z * g.tilesX + x)].empty()) wanted.emplace_back(x, z);
  std::vector<TileData> made(wanted.size());
  std::atomic<size_t> next{0};
  // The atomic counter gives each index to one thread, which writes just that element of made; the
  // vector already has its full size, so no lock is needed.
  auto work = [&] {
    for (size_t i = next++; i < wanted.size(); i = next++) made[i] = MakeTile(wanted[i].first, wanted[i].second);
  };
  // hardware_concurrency may return 0, which the clamp turns into 1. The calling thread works too:
  // a limit of 4 starts at most 3 threads, and a single wanted tile starts none.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(std::max(buildThreads, 1)));
  std::vector<std::thread> pool;
  for (unsigned w = 1; w < workers && w < wanted.size(); ++w) pool.emplace_back(work);
  work();
  // All tile data must be finished before it is added; addTile changes shared mesh state and runs
  // on this thread alone.
  for (std::thread& t : pool) t.join();
  for (TileData& t : made)
    if (t.data && AddTile(mesh, t)) ++tilesBuilt_;
  // The crowd is made for the finished mesh; agents waiting for it join now.
  if (!world.Adopt(mesh, maxAgents, agentRadius)) Log::Error("NavMeshSurface on ", name(), ": the crowd could not be set up");
  buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  Log::Debug("NavMeshSurface on ", name(), ": ", tilesBuilt_, " tiles from ", triangles_, " triangles in ", buildMs_, " ms");
  return tilesBuilt_ > 0;
}

int NavMeshSurface::RebuildArea(Vec3 min, Vec3 max) {
  NavWorld* world = gameObject()->scene()->FindModule<NavWorld>();
  if (!world || !world->navMesh()) return 0;
  Gather();  // the sources as they are now
  const NavBuildGeometry& g = *geometry_;
  if (g.verts.empty()) return 0;
  dtNavMesh* mesh = world->navMesh();
  const float* orig = mesh->getParams()->orig;
  const float tw = mesh->getParams()->tileWidth;
  const int x0 = std::max(0, static_cast<int>(std::floor((min.x - orig[0]) / tw)));
  // floor matters here: a box ending 5 units before the origin gives -1 and an empty loop, where
  // truncation would give tile 0.
  const int x1 = std::min(g.tilesX - 1, static_cast<int>(std::floor((max.x - orig[0]) / tw)));
  const int z0 = std::max(0, static_cast<int>(std::floor((min.z - orig[2]) / tw)));
  const int z1 = std::min(g.tilesZ - 1, static_cast<int>(std::floor((max.z - orig[2]) / tw)));
  int rebuilt = 0;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // The old tile goes first because addTile refuses an occupied grid place. A tile whose
      // sources are gone stays removed and is not counted.
      mesh->removeTile(mesh->getTileRefAt(x, z, 0), nullptr, nullptr);
      if (!g.tileTris[static_cast<size_t>(z * g.tilesX + x)].empty() && BuildTile(mesh, x, z)) ++rebuilt;
    }
  return rebuilt;
}

bool NavMeshSurface::BuildTile(dtNavMesh* mesh, int tx, int tz) {
  TileData t = MakeTile(tx, tz);
  return t.data && AddTile(mesh, t);
}

bool NavMeshSurface::AddTile(dtNavMesh* mesh, TileData& t) {
  // DT_TILE_FREE_DATA hands the data over only if addTile succeeds, so a refused tile is freed
  // here.
  if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(t.data);
    t.data = nullptr;
    return false;
  }
  t.data = nullptr;  // the mesh owns it now
  return true;
}

// Runs the Recast steps for one tile and packs the result for Detour. Empty data means a step
// failed or nothing walkable was left, and Build and BuildTile skip such a tile. It changes no
// members, so several workers can run it at once.
NavMeshSurface::TileData NavMeshSurface::MakeTile(int tx, int tz) const {
  const NavBuildGeometry& g = *geometry_;
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = cellSize;
  cfg.ch = cellHeight;
  cfg.walkableSlopeAngle = maxSlope;
  // Limits become whole cells, rounded to the strict side: height 2.0 / 0.2 gives 10, climb 0.5 /
  // 0.2 rounds down to 2, radius 1.5 / 0.5 gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(agentClimb / cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(agentRadius / cellSize));
  cfg.maxEdgeLen = static_cast<int>(12 / cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = tileSize;
  // The margin lets erosion and regions at the tile edge take in neighbouring geometry, and must
  // agree with the border in Gather. Defaults give 3 + 3 = 6 cells, so a side is 128 + 12 = 140
  // cells.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = detailSampleDistance;
  cfg.detailSampleMaxError = cellHeight;
  cfg.bmin[0] = g.bmin[0] + static_cast<float>(tx) * g.tileWorld - static_cast<float>(cfg.borderSize) * cellSize;
  // One unit of room below and above keeps flat ground from making a box of no height.
  cfg.bmin[1] = g.bmin[1] - 1;
  cfg.bmin[2] = g.bmin[2] + static_cast<float>(tz) * g.tileWorld - static_cast<float>(cfg.borderSize) * cellSize;
  cfg.bmax[0] = g.bmin[0] + static_cast<float>(tx + 1) * g.tileWorld + static_cast<float>(cfg.borderSize) * cellSize;
  cfg.bmax[1] = g.bmax[1] + 1;
  cfg.bmax[2] = g.bmin[2] + static_cast<float>(tz + 1) * g.tileWorld + static_cast<float>(cfg.borderSize) * cellSize;

  const std::vector<int>& list = g.tileTris[static_cast<size_t>(tz * g.tilesX + tx)];
  std::vector<int> tris;
  tris.reserve(list.size() * 3);
  for (int t : list)
    for (int k = 0; k < 3; ++k) tris.push_back(g.tris[static_cast<size_t>(t * 3 + k)]);
  const int nverts = static_cast<int>(g.verts.size() / 3), ntris = static_cast<int>(list.size());
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);

  RecastTile r;
  r.hf = rcAllocHeightfield();
  if (!r.hf || !rcCreateHeightfield(&ctx, *r.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(), ntris, *r.hf, cfg.walkableClimb))
    return {};
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.hf);
  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.hf, *r.chf)) return {};
  // Pulls the walkable area in by the agent's radius, so the agent's centre can follow the mesh
  // edge without its body crossing it.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return {};
  // Watershed regions need the distance field built first; monotone ones do not.
  if (monotoneRegions) {
    if (!rcBuildRegionsMonotone(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  } else if (!rcBuildDistanceField(&ctx, *r.chf) ||
             !rcBuildRegions(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return {};
  }
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return {};
  if (r.cset->nconts == 0) return {};
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return {};
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return {};
  if (r.pmesh->npolys == 0) return {};
  for (int i = 0; i < r.pmesh->npolys; ++i) r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // These pointers are borrowed from r. dtCreateNavMeshData copies everything into one block, so r
  // may be freed on return.
  dtNavMeshCreateParams p{};
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  p.walkableHeight = agentHeight;
  p.walkableRadius = agentRadius;
  p.walkableClimb = agentClimb;
  p.tileX = tx;
  // Detour's second grid axis runs along world z.
  p.tileY = tz;
  p.tileLayer = 0;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData t;
  if (!dtCreateNavMeshData(&p, &t.data, &t.size)) return {};
  return t;
}

}  // namespace vx
