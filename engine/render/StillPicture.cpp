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
  haveKept_ = haveLast_ = keptInTarget_ = haveBgKept_ = false;
  stillFrames_ = changingFrames_ = bgStillFrames_ = 0;
  tracks_.clear();
}

void StillPicture::FreeCopy() {
  GpuResources::Release(GpuKind::Framebuffer, fbo_, generation_);
  GpuResources::Release(GpuKind::Texture, color_, generation_);
  fbo_ = color_ = 0;
  copyWidth_ = copyHeight_ = 0;
  if (!keptInTarget_) haveKept_ = false;
  haveBgKept_ = false;
}

long long StillPicture::bytes() const {
  // Four bytes per RGBA8 pixel: 1920x1080 is 8294400 bytes. The cast comes first so the product is
  // not computed in int.
  return fbo_ != 0 ? static_cast<long long>(copyWidth_) * copyHeight_ * 4 : 0;
}

bool StillPicture::PutRenderer(const MeshRenderer* mr, const Mesh* mesh, const Mat4& model) {
  const size_t from = now_.size();
  // Its words go to the whole picture's row only; the background gets them once it is known
  // whether the renderer moves.
  wholeOnly_ = true;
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
  wholeOnly_ = false;
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over the renderer's words
  for (size_t i = from; i < now_.size(); ++i) hash = (hash ^ now_[i]) * 1099511628211ull;

  // Where it stood in the last description: mostly at the same place in the registry's order.
  const Track* before = nullptr;
  const size_t at = tracksNow_.size();
  if (at < tracks_.size() && tracks_[at].renderer == mr) {
    before = &tracks_[at];
  } else {
    for (const Track& t : tracks_)
      if (t.renderer == mr) {
        before = &t;
        break;
      }
  }
  const uint64_t changedAt = before && before->hash == hash ? before->changedAt : frame_;
  tracksNow_.push_back({mr, hash, changedAt});
  if (frame_ - changedAt < static_cast<uint64_t>(kMoverFrames)) {
    ++movers_;
    const auto r = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(mr));
    bgNow_.push_back(static_cast<uint32_t>(r));  // a mover: only that it is there
    bgNow_.push_back(static_cast<uint32_t>(r >> 32));
    return true;
  }
  bgNow_.insert(bgNow_.end(), now_.begin() + static_cast<std::ptrdiff_t>(from), now_.end());
  return false;
}

// Stores the bit pattern, so rows compare exactly as integers. 0.0 and -0.0 count as different,
// which costs only a redraw, and a NaN equals itself when its bits match.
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
  // A row three quarters full doubles before the frame that would fill it: a scene that brings
  // more into view as it goes (a route) grows the rows a few times, each well ahead.
  auto headroom = [](auto& v, size_t used) {
    if (used + used / 3 + 32 > v.capacity()) v.reserve(std::max(2 * v.capacity(), 2 * used + 64));
  };
  headroom(now_, last_.size());
  headroom(bgNow_, bgLast_.size());
  headroom(tracksNow_, tracks_.size());
  headroom(kept_, last_.size());  // a picture may be kept in any frame
  headroom(bgKept_, bgLast_.size());
  now_.clear();
  bgNow_.clear();
  tracksNow_.clear();
  movers_ = windowCameras_ = 0;
  moverShare_ = stillShare_ = 0;
  restless_ = uncleared_ = false;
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
    ++windowCameras_;
    cleared = cleared || c->clear;
    const Mat4 view = c->ViewMatrix();
    const float aspect = static_cast<float>(passWidth) / static_cast<float>(std::max(1, passHeight));
    const Mat4 proj = c->ProjectionMatrix(aspect);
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
    const Mat4 viewProj = proj * view;
    const Frustum frustum(viewProj);
    for (const MeshRenderer* mr : RenderRegistry<MeshRenderer>::All()) {
      const Mesh* mesh = mr->mesh.get();
      if (!mesh || mesh->indices.empty()) continue;
      const Mat4 model = mr->transform()->localToWorldMatrix();
      const auto [center, radius] = BoundingSphere::Around(model, mesh->bounds.center(), mesh->bounds.size());
      if (!frustum.SphereVisible(center, radius * 1.01f + 1e-3f)) continue;
      // Its share of the view, from its bounding sphere's size on the screen (overlaps counted twice).
      const float w = viewProj.m[3] * center.x + viewProj.m[7] * center.y + viewProj.m[11] * center.z + viewProj.m[15];
      const float ry = radius * std::fabs(proj.m[5]) / std::max(w, 1e-3f);
      const float share = w <= radius ? 1.0f : std::min(1.0f, 3.14159265f * ry * ry / (4 * aspect));
      (PutRenderer(mr, mesh, model) ? moverShare_ : stillShare_) += share;
    }
  }
  // Without a window camera that clears, the renderer leaves a black window: nothing to keep.
  uncleared_ = !cleared;
  restless_ = restless_ || uncleared_;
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
  ++frame_;
  moverCursor_ = 0;
  Describe(cameras, width, height, passWidth, passHeight, scaled);
  frameScaled_ = scaled;
  const bool sameAsLast = haveLast_ && !restless_ && now_ == last_;
  const bool sameAsKept = haveKept_ && !restless_ && now_ == kept_ && (keptInTarget_ || fbo_ != 0);
  const bool bgSameAsLast = haveLast_ && !uncleared_ && bgNow_ == bgLast_;
  // Particles and labels are drawn over a kept background every frame: only a window left
  // black, several window cameras or a scaled pass keep it from being used.
  // ... and only where what stands still covers much of the view, at least as much as the movers:
  // the background is drawn back whole every frame, which pays only for a costly still part
  // (a lit room behind a turning bus, not a few stars behind drifting buses).
  const bool layered = !scaled && !uncleared_ && windowCameras_ == 1 && movers_ > 0 && stillShare_ >= kStillShare &&
                       stillShare_ >= moverShare_;
  const bool sameAsBgKept = layered && haveBgKept_ && bgNow_ == bgKept_;
  // Capacities travel with the words: a steady frame allocates nothing.
  std::swap(now_, last_);
  std::swap(bgNow_, bgLast_);
  std::swap(tracksNow_, tracks_);
  haveLast_ = true;
  stillFrames_ = sameAsLast ? stillFrames_ + 1 : 0;
  bgStillFrames_ = bgSameAsLast ? bgStillFrames_ + 1 : 0;
  if (sameAsKept) {
    changingFrames_ = 0;
    return Plan::Show;
  }
  if (scaled && keptInTarget_) haveKept_ = keptInTarget_ = false;  // this frame draws over it
  if (!scaled && fbo_ != 0 && (copyWidth_ != width || copyHeight_ != height)) FreeCopy();  // a new window size
  if (stillFrames_ >= kSettleFrames) {
    changingFrames_ = 0;
    return Plan::DrawAndKeep;
  }
  if (sameAsBgKept && fbo_ != 0) {
    changingFrames_ = 0;
    return Plan::ShowBackground;
  }
  if (layered && bgStillFrames_ >= kSettleFrames) {
    changingFrames_ = 0;
    return Plan::DrawAndKeepBackground;
  }
  if (sameAsLast) {
    changingFrames_ = 0;
  } else if (++changingFrames_ >= kReleaseAfter && fbo_ != 0) {
    FreeCopy();
  }
  return Plan::Draw;
}

bool StillPicture::IsMover(const MeshRenderer* renderer) {
  const size_t n = tracks_.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t k = (moverCursor_ + i) % n;
    if (tracks_[k].renderer == renderer) {
      moverCursor_ = k + 1;
      return frame_ - tracks_[k].changedAt < static_cast<uint64_t>(kMoverFrames);
    }
  }
  return true;  // not described: drawn live every frame
}

bool StillPicture::MakeCopy(uint32_t framebuffer, int width, int height) {
  GLint samples = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  if (samples > 0 || width <= 0 || height <= 0) return false;  // a multisampled window cannot take the copy back
  if (fbo_ == 0 || copyWidth_ != width || copyHeight_ != height) {
    if (fbo_ == 0) {
      glGenFramebuffers(1, &fbo_);
      glGenTextures(1, &color_);
    }
    generation_ = GpuResources::Generation();
    RenderTexture::DefineColor(color_, width, height, kCopySampling);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    copyWidth_ = width;
    copyHeight_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      FreeCopy();
      return false;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

void StillPicture::Keep(uint32_t framebuffer, int width, int height) {
  if (frameScaled_) {
    FreeCopy();
    keptInTarget_ = true;
  } else {
    keptInTarget_ = false;
    haveBgKept_ = false;  // the copy holds the whole picture now
    if (!MakeCopy(framebuffer, width, height)) {
      haveKept_ = false;
      return;
    }
  }
  kept_ = last_;  // grows only with the scene: a steady frame keeps its capacity
  haveKept_ = true;
  ++keeps_;
}

void StillPicture::KeepBackground(uint32_t framebuffer, int width, int height) {
  haveKept_ = keptInTarget_ = false;  // the copy holds the background now
  haveBgKept_ = MakeCopy(framebuffer, width, height);
  if (haveBgKept_) bgKept_ = bgLast_;
}

bool StillPicture::Show() {
  ++shows_;
  return !keptInTarget_;
}

}  // namespace vx
