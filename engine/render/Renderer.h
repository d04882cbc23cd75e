// Renderer: the one forward pass in OpenGL 3.3 core. Per camera: clear, opaque submeshes,
// starfield, transparent submeshes back to front, particles, 3D text. Lighting: ambient + one
// directional + the 8 point lights nearest the camera (Lambert and a Blinn highlight), then
// exponential fog and emissive; each mesh is shaded by a program variant made for its light
// count, highlight and fog. Only this class and RenderTexture make GL calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderScaleController.h"
#include "engine/render/StillPicture.h"

namespace vx {

class Camera;
class Light;
class MeshRenderer;
class Mesh;
class RenderSettings;
class RenderTexture;
struct Material;

class Renderer {
 public:
  struct Stats {
    int cameras = 0, drawCalls = 0, triangles = 0, particles = 0, glyphs = 0, culled = 0;
    // The window's 3D picture was shown from the kept one; its draws and triangles when it was drawn.
    bool keptPicture = false;
    // Only the movers were drawn, over the kept background (keptDraw* are the background's).
    bool keptBackground = false;
    int keptDrawCalls = 0, keptTriangles = 0;
    int unwarmed = 0;  // mesh draws whose program and state the warm-up had not built (a hitch)
  };

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and makes the static buffers; needs a current GL 3.3 core context.
  bool Init(std::string* error);
  void Shutdown();
  bool initialised() const { return initialised_; }

  // Draws every enabled camera: render-texture cameras first, then the window cameras by
  // ascending depth into the default framebuffer of width×height pixels, at renderScale().
  void RenderFrame(int width, int height);
  // The same into `framebuffer` (0: the window) at `scale` of its size: below 1 the window
  // cameras draw into an offscreen target that is then stretched (bilinear) over the framebuffer.
  void RenderFrameTo(uint32_t framebuffer, int width, int height, float scale);
  // Draws one camera into its target texture, or into the bound framebuffer of width×height.
  void RenderCamera(const Camera& camera, int width, int height) { RenderCamera(camera, width, height, StillPicture::Plan::Draw); }

  const Stats& stats() const { return stats_; }
  // Shades every mesh with the one general program and all the pass's point lights, as a
  // reference for the specialised variants (tests compare the two pictures).
  void SetGeneralShading(bool on) { generalShading_ = on; }
  // Program variant/state pairs built ahead of their first draw so far.
  int warmedCount() const { return warmed_; }
  int meshProgramsBuilt() const;  // compiled mesh programs, the general one included

  // The 3D pass's scale: < 0 automatic (holds the target rate from ReportFrameTime), otherwise
  // fixed at 0.5..1. The UI always draws at the window's own resolution.
  void SetRenderScale(float scaleOrAuto) { scale_.Set(scaleOrAuto); }
  float renderScale() const { return scale_.scale(); }
  bool autoRenderScale() const { return scale_.isAuto(); }
  void SetTargetFps(float fps) { scale_.SetTargetFps(fps); }
  // One frame's work in seconds, without the waits for frame rate or display.
  void ReportFrameTime(float seconds) { scale_.AddFrame(seconds); }
  // Bytes of vertices and indices of the meshes drawn by the enabled mesh renderers, each once
  // (the CPU copies; the driver holds another).
  static long long LoadedMeshBytes();
  // Frames at full scale after which the offscreen 3D target is let go.
  static constexpr int kOffscreenKeepFrames = 300;
  // Bytes held by the offscreen 3D target (0 at scale 1 once it has been let go).
  long long offscreenBytes() const;
  // While the window cameras' picture would come out the same as the last, it is shown again
  // instead of drawn (StillPicture). Off: every frame draws (for comparisons).
  void SetKeepStill(bool on) { still_.SetEnabled(on); }
  bool keepsStill() const { return still_.enabled(); }
  const StillPicture& stillPicture() const { return still_; }
  // The renderer of this process while one is initialised.
  static Renderer* Current();

 private:
  struct DrawItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    int submesh;
    float distance;
    Mat4 model;
    uint32_t lights;  // the pass's point lights that reach it, one bit each
    int program;      // the mesh program variant it is shaded with
    bool mover;       // in a layered pass: drawn over the kept background every frame
  };
  // A window camera's pass; `layer` DrawAndKeepBackground or ShowBackground draws it in layers,
  // any other plan whole.
  void RenderCamera(const Camera& camera, int width, int height, StillPicture::Plan layer);
  struct MeshProgram;
  struct Programs;
  bool UploadMesh(const Mesh& mesh);
  bool LinkMesh(int program, std::string* error);  // compiles that variant once
  // Deletes the compiled variants (not the general program): the next frame's warm-up builds
  // those the new scene uses.
  void ReleaseMeshVariants();
  void DrawSubmesh(const DrawItem& item, const Material& material);
  // Binds a mesh program variant, compiling it on first use, with this pass's uniforms and the
  // point lights in `lights`; a variant that failed to compile falls back to the general one.
  MeshProgram& UseMeshProgram(int program, uint32_t lights);
  // Makes the driver build, before the camera's clear, the shader variants for every program and
  // state the scene can draw with, so none is built in the middle of play.
  void WarmUp(const Camera& camera, const RenderSettings* settings, bool rescan);
  void DrawDepth(const DrawItem& item);  // depth only, for the pre-pass
  void BindMesh(const Mesh& mesh);       // its vertex array, uploading it first when stale
  void DrawStars(const Mat4& proj, const Mat4& view, const RenderSettings* settings, int height);
  // Draws the lower-left usedWidth×usedHeight of a texture over the bound framebuffer's
  // width×height, filtered as the texture is set up (stretched when the sizes differ).
  void DrawPicture(uint32_t texture, int textureWidth, int textureHeight, int usedWidth, int usedHeight, int width, int height);
  void DrawParticles(const Mat4& viewProj, Vec3 right, Vec3 up);
  void DrawTexts(const Mat4& viewProj, Vec3 right, Vec3 up);
  // Point lights whose range cannot reach the camera's view are left out.
  void SetupLights(const Camera& camera, const RenderSettings* settings, const Mat4& viewProj);

  bool initialised_ = false;
  std::unique_ptr<Programs> programs_;
  std::unique_ptr<RenderTexture> sceneTarget_;  // the scaled 3D picture, made on first use
  RenderScaleController scale_;
  StillPicture still_;
  int fullScaleFrames_ = 0;  // frames drawn at full scale in a row
  Stats stats_;
  uint32_t starVao_ = 0, starVbo_ = 0;
  int starCount_ = 0;
  uint32_t dynVao_ = 0, dynVbo_ = 0, quadIbo_ = 0;  // particles and text: 4 vertices per quad
  uint32_t warmVao_ = 0, warmVbo_ = 0, warmIbo_ = 0;  // one tiny triangle in the mesh vertex format
  uint32_t warmTexture_ = 0;  // one texel, sampled as the kept picture is
  bool generalShading_ = false;
  bool passGeneral_ = false;  // this camera's pass draws with the general program
  // The current camera pass's shading inputs, handed to each program variant on its first use.
  unsigned pass_ = 0;
  int passTarget_ = 0;  // 0: the window, 1: an offscreen framebuffer
  uint32_t boundProgram_ = 0;
  Mat4 passViewProj_;
  Vec3 passEye_;
  float passAmbient_[3] = {}, passFog_[4] = {}, passDir_[6] = {};  // fog rgb + density; sun direction + colour
  int passLights_ = 0;
  float passLightPos_[32] = {}, passLightColor_[24] = {};
  Vec3 passLightCenter_[8];
  float passLightRange_[8] = {};
  // What has been warmed, per kind of target (the window, an offscreen framebuffer): bits of
  // program × {opaque, blended} and of the other passes; and the registry sizes last looked at.
  uint64_t warmedOpaque_[2] = {}, warmedBlended_[2] = {};
  uint32_t warmedOther_[2] = {};
  size_t warmSignature_[2] = {~size_t{0}, ~size_t{0}};
  int warmed_ = 0;
  uint64_t scenesSeen_ = 0;  // the runtime's scene activations when the variants were last let go
  int quadCapacity_ = 0;
  // Reused every frame so a steady frame allocates nothing.
  std::vector<Camera*> cameras_;
  std::vector<const Light*> pointLights_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<float> dynVertices_;
};

}  // namespace vx
