// Mesh data and the hand-over of its GL names to the renderer's deletion queue.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/render/GpuResources.h"

namespace vx {

// Keeps vertex data together with the GL names made from it, so that each set of names has one
// owner. Copy assignment takes the data only, moves hand the names over, and destruction queues
// them for deletion.
Mesh::~Mesh() { ReleaseGpu(); }

// The counter is atomic, so meshes changed on different threads still get distinct numbers.
uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this != &o) {
    vertices = o.vertices;
    indices = o.indices;
    submeshes = o.submeshes;
    bounds = o.bounds;
    MarkChanged();
  }
  return *this;
}

// The data keeps its version along with its GL names; the exchange leaves the source without names
// to release.
Mesh::Mesh(Mesh&& o) noexcept
    : vertices(std::move(o.vertices)), indices(std::move(o.indices)), submeshes(std::move(o.submeshes)),
      bounds(o.bounds), version_(o.version_), gpu_(std::exchange(o.gpu_, Gpu{})) {
  o.version_ = NextVersion();  // emptied
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this != &o) {
    // Must come before gpu_ is overwritten, or the old names would never be queued.
    ReleaseGpu();
    vertices = std::move(o.vertices);
    indices = std::move(o.indices);
    submeshes = std::move(o.submeshes);
    bounds = o.bounds;
    version_ = NextVersion();
    o.version_ = NextVersion();
    gpu_ = std::exchange(o.gpu_, Gpu{});
  }
  return *this;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from a real vertex keeps the origin out: x values 5 and 8 give 5 to 8, not 0 to 8.
  bounds.min = bounds.max = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    bounds.min = {std::min(bounds.min.x, v.position.x), std::min(bounds.min.y, v.position.y),
                  std::min(bounds.min.z, v.position.z)};
    bounds.max = {std::max(bounds.max.x, v.position.x), std::max(bounds.max.y, v.position.y),
                  std::max(bounds.max.z, v.position.z)};
  }
}

void Mesh::ReleaseGpu() {
  GpuResources::Release(GpuKind::VertexArray, gpu_.vao, gpu_.generation);
  GpuResources::Release(GpuKind::Buffer, gpu_.vbo, gpu_.generation);
  GpuResources::Release(GpuKind::Buffer, gpu_.ibo, gpu_.generation);
  gpu_ = Gpu{};
}

}  // namespace vx
