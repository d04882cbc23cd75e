// RenderTexture: a colour + depth target of a fixed size that a Camera renders into and the UI
// shows (RawImage). Plain data until the renderer first draws into it; then it owns an FBO.
#pragma once

#include <cstdint>
#include <vector>

namespace vx {

class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Takes effect at the next render (the GL objects are remade then).
  void Resize(int width, int height);

  // The GL colour texture (0 until first rendered). Rows are bottom-up, as GL stores them:
  // show it in ImGui with uv0 = (0, 1), uv1 = (1, 0).
  uint32_t textureId() const { return gpu_.texture; }
  uint32_t framebufferId() const { return gpu_.fbo; }  // 0 until first rendered
  // The same as an ImGui ImTextureID (void*), without this header needing ImGui.
  void* imTextureId() const { return reinterpret_cast<void*>(static_cast<intptr_t>(gpu_.texture)); }

  // Renderer only: makes sure the FBO exists at the current size and binds it; needs a context.
  bool Bind();
  // Reads the colour pixels as RGBA8, bottom row first; needs the context. False if never drawn.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

  // For pictures the UI keeps (a cached layer, a frozen backdrop); all need the context.
  // Binds this target at its size, cleared to transparent; false if it cannot be made.
  // `previous` gets the framebuffer that was bound, for EndDraw.
  bool BeginDraw(uint32_t* previous);
  static void EndDraw(uint32_t previous);
  // Copies the framebuffer bound for drawing (its whole viewport) into this texture, resized to it.
  bool CaptureBound();
  // Blend states for showing such a texture: its colour is premultiplied, or it is opaque.
  static void BlendPremultiplied();
  static void BlendOff();

 private:
  void ReleaseGpu();
  struct Gpu {
    uint32_t fbo = 0, texture = 0, depth = 0;
    uint32_t generation = 0;
    int width = 0, height = 0;
  };
  int width_, height_;
  Gpu gpu_;
};

}  // namespace vx
