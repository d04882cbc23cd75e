// RenderTexture's GL side: lazy FBO creation, binding and read-back.
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

namespace vx {
namespace {
// Both totals rise in Bind and fall in ReleaseGpu. They are atomic because render textures may be
// destroyed on any thread.
std::atomic<int> gLiveCount{0};
std::atomic<long long> gLiveBytes{0};
}  // namespace

int RenderTexture::LiveCount() { return gLiveCount.load(); }
long long RenderTexture::LiveBytes() { return gLiveBytes.load(); }

// Uses the size the storage was made with, not the one Resize asked for, so ReleaseGpu subtracts
// exactly what Bind added. 1280x720 gives 7,372,800 bytes with depth, 3,686,400 without.
long long RenderTexture::gpuBytes() const {
  if (gpu_.fbo == 0) return 0;
  return static_cast<long long>(gpu_.width) * gpu_.height * (gpu_.depth ? 8 : 4);
}

RenderTexture::~RenderTexture() { ReleaseGpu(); }

void RenderTexture::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

void RenderTexture::ReleaseGpu() {
  // Must come before gpu_ is reset, since gpuBytes reads it.
  if (gpu_.fbo != 0) {
    --gLiveCount;
    gLiveBytes -= gpuBytes();
  }
  // Release ignores 0 names and stale generations, so a target without depth, or one never drawn,
  // needs no check here.
  GpuResources::Release(GpuKind::Framebuffer, gpu_.fbo, gpu_.generation);
  GpuResources::Release(GpuKind::Texture, gpu_.texture, gpu_.generation);
  GpuResources::Release(GpuKind::Renderbuffer, gpu_.depth, gpu_.generation);
  gpu_ = Gpu{};
}

// There is only mip level 0, so the minifying filter must be set: GL's default expects mipmaps and
// would leave the texture incomplete.
void RenderTexture::DefineColor(uint32_t texture, int width, int height, Sampling sampling, const void* pixels) {
  const GLint filter = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool RenderTexture::Bind() {
  const uint32_t gen = GpuResources::Generation();
  if (gen == 0 || width_ <= 0 || height_ <= 0) return false;
  if (gpu_.generation != gen) ReleaseGpu();  // names of a context that is gone: only forgotten
  if (gpu_.fbo == 0 || gpu_.width != width_ || gpu_.height != height_) {
    ReleaseGpu();
    gpu_.generation = gen;
    gpu_.width = width_;
    gpu_.height = height_;
    glGenTextures(1, &gpu_.texture);
    DefineColor(gpu_.texture, width_, height_, Sampling::Linear);
    if (depth_) {
      glGenRenderbuffers(1, &gpu_.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, gpu_.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    }
    glGenFramebuffers(1, &gpu_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu_.texture, 0);
    if (depth_) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu_.depth);
    // Counted before the status check, so that the ReleaseGpu on failure takes back what was
    // added; gpuBytes needs the fbo name and size already set.
    ++gLiveCount;
    gLiveBytes += gpuBytes();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("render texture ", width_, "x", height_, ": framebuffer incomplete");
      // A failure leaves framebuffer 0 bound, not the caller's, which is why BeginDraw and
      // CaptureBound rebind the previous one themselves. The next Bind tries again from nothing.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      ReleaseGpu();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gpu_.fbo);
  return true;
}

bool RenderTexture::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (gpu_.fbo == 0 || gpu_.generation != GpuResources::Generation()) return false;
  rgba.resize(static_cast<size_t>(gpu_.width) * static_cast<size_t>(gpu_.height) * 4);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_.fbo);
  // Packs rows tightly to match the buffer: with an alignment of 8, a 3-pixel row of 12 bytes
  // would take 16 and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gpu_.width, gpu_.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

bool RenderTexture::BeginDraw(uint32_t* previous) {
  // Has to be read before Bind replaces the binding.
  GLint prev = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev);
  if (previous) *previous = static_cast<uint32_t>(prev);
  if (!Bind()) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
    return false;
  }
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor box, so a leftover one would leave old pixels outside it. EndDraw
  // restores only the framebuffer, not the viewport, scissor or clear colour.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void RenderTexture::EndDraw(uint32_t previous) { glBindFramebuffer(GL_FRAMEBUFFER, previous); }

bool RenderTexture::CaptureBound() {
  GLint prev = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prev);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) return false;
  width_ = viewport[2];
  height_ = viewport[3];
  // The blit is clipped by the scissor too, so it is switched off and put back afterwards.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  bool ok = Bind();
  if (ok) {
    // Bind attached this target for reading as well, so the source must be bound for reading
    // again. A viewport at (100, 50) of 640x360 copies x 100..740, y 50..410 to the texture's
    // origin, unscaled.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gpu_.fbo);
    glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + width_, viewport[1] + height_, 0, 0, width_, height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return ok;
}

void RenderTexture::BlendPremultiplied() {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The source is added whole because its colour already includes alpha: half-transparent white,
  // stored as 0.5, over 0.2 grey gives 0.5 + 0.2 * 0.5 = 0.6. Multiplying by alpha again would
  // give a darker 0.35.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void RenderTexture::BlendOff() { glDisable(GL_BLEND); }

}  // namespace vx
