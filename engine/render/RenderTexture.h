// RenderTexture: a colour (+ depth) target of a fixed size that a Camera renders into and the UI
// shows (RawImage). Plain data until the renderer first draws into it; then it owns an FBO.
// Pictures the UI keeps need no depth: they are made without it (half the memory on a
// software rasteriser, where texture storage is process memory).
#pragma once

#include <cstdint>
#include <vector>

namespace vx {

class RenderTexture {
 public:
  enum class Depth { With, Without };
  RenderTexture(int width, int height, Depth depth = Depth::With)
      : width_(width), height_(height), depth_(depth == Depth::With) {}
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
  // Gives the GL texture `texture` RGBA8 storage of width x height (from `pixels` when given),
  // clamped at its edges and sampled as asked; leaves no texture bound. Every colour picture of
  // the renderer is made so, this target's own included.
  enum class Sampling { Linear, Nearest };
  static void DefineColor(uint32_t texture, int width, int height, Sampling sampling, const void* pixels = nullptr);

  // Whether the GL objects exist now, and the bytes their storage takes (colour 4 a texel,
  // depth 4 more when it has one); 0 until first rendered.
  bool allocated() const { return gpu_.fbo != 0; }
  long long gpuBytes() const;
  // Lets go of the GL objects now (the next render makes them again).
  void Release() { ReleaseGpu(); }
  // Every render texture's GL storage in this process: targets holding one, and their bytes.
  static int LiveCount();
  static long long LiveBytes();

 private:
  void ReleaseGpu();
  struct Gpu {
    uint32_t fbo = 0, texture = 0, depth = 0;
    uint32_t generation = 0;
    int width = 0, height = 0;
  };
  int width_, height_;
  bool depth_;
  Gpu gpu_;
};

}  // namespace vx
