// StillPicture: the description of a frame's 3D picture, its comparison with the last frame's and
// the kept one's, and the colour copy.
#include "engine/render/StillPicture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

namespace vx {

StillPicture::~StillPicture() { FreeCopy(); }

void StillPicture::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!on) Release();
}

void StillPicture::Release() {
  FreeCopy();
  haveKept_ = haveLast_ = keptInTarget_ = false;
  stillFrames_ = changingFrames_ = 0;
}

void StillPicture::FreeCopy() {
  GpuResources::Release(GpuKind::Framebuffer, fbo_, generation_);
  GpuResources::Release(GpuKind::Texture, color_, generation_);
  fbo_ = color_ = 0;
  copyWidth_ = copyHeight_ = 0;
  if (!keptInTarget_) haveKept_ = false;
}

long long StillPicture::bytes() const {
  return fbo_ != 0 ? static_cast<long long>(copyWidth_) * copyHeight_ * 4 : 0;
}

void StillPicture::PutFloat(float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  Put(w);
}

void StillPicture::PutPointer(const void* p) {
  const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
  Put(static_cast<uint32_t>(v));
  Put(static_cast<uint32_t>(v >> 32));
}

void StillPicture::PutMatrix(const Mat4& m) {
  for (float f : m.m) PutFloat(f);
}

void StillPicture::Describe(const std::vector<Camera*>& cameras, int width, int height, int passWidth, int passHeight,
                            bool scaled) {
  now_.clear();
  restless_ = false;
  Put(GpuResources::Generation());
  Put(static_cast<uint32_t>(width));
  Put(static_cast<uint32_t>(height));
  Put(static_cast<uint32_t>(passWidth));
  Put(static_cast<uint32_t>(passHeight));
  Put(scaled ? 1u : 0u);

  // Particles move by themselves and labels are laid out from the font: never compared.
  for (const ParticleSystem* ps : RenderRegistry<ParticleSystem>::All()) restless_ = restless_ || ps->particleCount() > 0;
  for (const TextMesh* tm : RenderRegistry<TextMesh>::All()) restless_ = restless_ || (!tm->text.empty() && tm->characterSize > 0);

  const auto& allSettings = RenderRegistry<RenderSettings>::All();
  if (const RenderSettings* s = allSettings.empty() ? nullptr : allSettings.front()) {
    Put(1);
    for (float f : {s->ambientColor.r, s->ambientColor.g, s->ambientColor.b, s->ambientColor.a, s->fogColor.r, s->fogColor.g,
                    s->fogColor.b, s->fogColor.a, s->fogDensity, s->starDensity, s->starBrightness})
      PutFloat(f);
    Put((s->starfield ? 1u : 0u) | (s->depthPrepass ? 2u : 0u));
  } else {
    Put(0);
  }

  const auto& lights = RenderRegistry<Light>::All();
  Put(static_cast<uint32_t>(lights.size()));
  for (const Light* l : lights) {
    const Transform* t = l->transform();
    const Vec3 pos = t->position(), fwd = t->forward();
    Put(static_cast<uint32_t>(l->type));
    for (float f : {pos.x, pos.y, pos.z, fwd.x, fwd.y, fwd.z, l->color.r, l->color.g, l->color.b, l->intensity, l->range})
      PutFloat(f);
  }

  bool cleared = false;
  for (const Camera* c : cameras) {
    if (c->targetTexture) continue;
    cleared = cleared || c->clear;
    const Mat4 view = c->ViewMatrix();
    const Mat4 proj = c->ProjectionMatrix(static_cast<float>(passWidth) / static_cast<float>(std::max(1, passHeight)));
    const Vec3 eye = c->transform()->position();
    PutPointer(c);
    Put((c->clear ? 1u : 0u));
    Put(static_cast<uint32_t>(c->maxPointLights));
    for (float f : {c->backgroundColor.r, c->backgroundColor.g, c->backgroundColor.b, c->backgroundColor.a, eye.x, eye.y, eye.z})
      PutFloat(f);
    PutMatrix(view);
    PutMatrix(proj);
    // The renderer's culling test, widened a little: describing a renderer the pass culls costs at
    // most a redraw, leaving out one it draws would show a stale picture.
    const Frustum frustum(proj * view);
    for (const MeshRenderer* mr : RenderRegistry<MeshRenderer>::All()) {
      const Mesh* mesh = mr->mesh.get();
      if (!mesh || mesh->indices.empty()) continue;
      const Mat4 model = mr->transform()->localToWorldMatrix();
      const auto [center, radius] = BoundingSphere::Around(model, mesh->bounds.center(), mesh->bounds.size());
      if (!frustum.SphereVisible(center, radius * 1.01f + 1e-3f)) continue;
      PutPointer(mesh);
      const uint64_t version = mesh->version();
      Put(static_cast<uint32_t>(version));
      Put(static_cast<uint32_t>(version >> 32));
      Put(static_cast<uint32_t>(mesh->indices.size()));
      PutMatrix(model);
      Put(static_cast<uint32_t>(mesh->submeshes.size()));
      for (const SubMesh& sm : mesh->submeshes) {
        Put(sm.firstIndex);
        Put(sm.indexCount);
        const Material& m = mr->MaterialFor(sm.materialIndex);
        for (float f : {m.color.r, m.color.g, m.color.b, m.color.a, m.emissive.r, m.emissive.g, m.emissive.b, m.specular})
          PutFloat(f);
      }
    }
  }
  // Without a window camera that clears, the renderer leaves a black window: nothing to keep.
  restless_ = restless_ || !cleared;
}

StillPicture::Plan StillPicture::Begin(const std::vector<Camera*>& cameras, int width, int height, int passWidth,
                                       int passHeight, bool scaled) {
  if (!enabled_) return Plan::Draw;
  const uint32_t gen = GpuResources::Generation();
  if (generation_ != gen) {  // names of a context that is gone
    fbo_ = color_ = 0;
    copyWidth_ = copyHeight_ = 0;
    haveKept_ = haveLast_ = keptInTarget_ = false;
    generation_ = gen;
  }
  Describe(cameras, width, height, passWidth, passHeight, scaled);
  frameScaled_ = scaled;
  const bool sameAsLast = haveLast_ && !restless_ && now_ == last_;
  const bool sameAsKept = haveKept_ && !restless_ && now_ == kept_ && (keptInTarget_ || fbo_ != 0);
  std::swap(now_, last_);  // capacities travel with the words: a steady frame allocates nothing
  haveLast_ = true;
  stillFrames_ = sameAsLast ? stillFrames_ + 1 : 0;
  if (sameAsKept) {
    changingFrames_ = 0;
    return Plan::Show;
  }
  if (scaled && keptInTarget_) haveKept_ = keptInTarget_ = false;  // this frame draws over it
  if (sameAsLast) {
    changingFrames_ = 0;
  } else if (++changingFrames_ >= kReleaseAfter && fbo_ != 0) {
    FreeCopy();
  }
  if (!scaled && fbo_ != 0 && (copyWidth_ != width || copyHeight_ != height)) FreeCopy();  // a new window size
  return stillFrames_ >= kSettleFrames ? Plan::DrawAndKeep : Plan::Draw;
}

void StillPicture::Keep(uint32_t framebuffer, int width, int height) {
  if (frameScaled_) {
    FreeCopy();
    keptInTarget_ = true;
  } else {
    keptInTarget_ = false;
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0 || width <= 0 || height <= 0) {  // a multisampled window cannot take the copy back
      haveKept_ = false;
      return;
    }
    if (fbo_ == 0 || copyWidth_ != width || copyHeight_ != height) {
      if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
      }
      generation_ = GpuResources::Generation();
      glBindTexture(GL_TEXTURE_2D, color_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
      copyWidth_ = width;
      copyHeight_ = height;
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        FreeCopy();
        return;
      }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  kept_ = last_;  // grows only with the scene: a steady frame keeps its capacity
  haveKept_ = true;
  ++keeps_;
}

bool StillPicture::Show() {
  ++shows_;
  return !keptInTarget_;
}

}  // namespace vx
