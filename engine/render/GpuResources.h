// GpuResources: GL object names owned by plain-data render objects (meshes, render textures).
// Their destructors may run anywhere (also with no renderer); names are queued here and the
// renderer deletes them on the GL thread at the start of its next frame.
#pragma once

#include <cstdint>

namespace vx {

enum class GpuKind : uint8_t { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

class GpuResources {
 public:
  // The current GL context's generation; 0 while no renderer runs. Names from an older
  // generation belong to a destroyed context and are never deleted nor used.
  static uint32_t Generation();
  // Queues a name of `generation` for deletion (ignored for 0 names or stale generations).
  static void Release(GpuKind kind, uint32_t name, uint32_t generation);
  // Renderer only: starts a new generation (context created) or ends it (context going away).
  static void BeginContext();
  static void EndContext();
  // Renderer only: deletes queued names; needs the context current.
  static void Collect();
};

}  // namespace vx
