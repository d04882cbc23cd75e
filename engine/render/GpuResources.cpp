// The deletion queue of GL names. Only Collect touches GL; everything else is bookkeeping.
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <vector>

namespace vx {
namespace {

struct Pending {
  GpuKind kind;
  uint32_t name;
};

struct State {
  uint32_t generation = 0;      // 0: no context
  uint32_t lastGeneration = 0;  // so a new context never reuses an old number
  std::vector<Pending> pending;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

uint32_t GpuResources::Generation() { return state().generation; }

void GpuResources::Release(GpuKind kind, uint32_t name, uint32_t generation) {
  State& s = state();
  if (name == 0 || generation == 0 || generation != s.generation) return;
  s.pending.push_back({kind, name});
}

void GpuResources::BeginContext() {
  State& s = state();
  s.generation = ++s.lastGeneration;
  s.pending.clear();
  s.pending.reserve(64);  // a release in the middle of play (a kept picture let go) allocates nothing
}

void GpuResources::EndContext() {
  Collect();
  state().generation = 0;
}

void GpuResources::Collect() {
  State& s = state();
  if (s.generation == 0) {
    s.pending.clear();
    return;
  }
  for (const Pending& p : s.pending) {
    GLuint n = p.name;
    switch (p.kind) {
      case GpuKind::Buffer: glDeleteBuffers(1, &n); break;
      case GpuKind::VertexArray: glDeleteVertexArrays(1, &n); break;
      case GpuKind::Texture: glDeleteTextures(1, &n); break;
      case GpuKind::Framebuffer: glDeleteFramebuffers(1, &n); break;
      case GpuKind::Renderbuffer: glDeleteRenderbuffers(1, &n); break;
    }
  }
  s.pending.clear();
  s.pending.reserve(64);  // a release in the middle of play (a kept picture let go) allocates nothing
}

}  // namespace vx
