// Mesh: triangles with per-vertex normals, grouped into submeshes by material index. Plain data
// (headless code builds and inspects meshes); the renderer uploads it lazily on first draw.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// A run of `indexCount` indices from `firstIndex`, drawn with material `materialIndex`.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int materialIndex = 0;
};

struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  // Copies share no GL objects: the copy uploads itself when first drawn.
  Mesh(const Mesh& o) : vertices(o.vertices), indices(o.indices), submeshes(o.submeshes), bounds(o.bounds) {}
  Mesh& operator=(const Mesh& o);
  Mesh(Mesh&& o) noexcept;
  Mesh& operator=(Mesh&& o) noexcept;

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<SubMesh> submeshes;  // ascending material index, covering `indices`
  Bounds bounds;

  size_t triangleCount() const { return indices.size() / 3; }
  // Call after editing the arrays so the renderer uploads them again.
  void MarkChanged() { version_ = NextVersion(); }
  void RecalculateBounds();

  // Renderer only: the GL names of this mesh and the version they hold.
  struct Gpu {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint32_t generation = 0;
    uint64_t version = ~uint64_t{0};
  };
  Gpu& gpu() const { return gpu_; }
  // Unique over all meshes of the process: a new mesh at a freed one's address differs too.
  uint64_t version() const { return version_; }

 private:
  void ReleaseGpu();
  static uint64_t NextVersion();
  uint64_t version_ = NextVersion();
  mutable Gpu gpu_;
};

}  // namespace vx
