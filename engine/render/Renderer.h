// Renderer: the one forward pass in OpenGL 3.3 core. Per camera: clear, starfield, opaque
// submeshes, transparent submeshes back to front, particles, 3D text. Lighting: ambient + one
// directional + the 8 point lights nearest the camera (Lambert and a Blinn highlight), then
// exponential fog and emissive. Only this class and RenderTexture make GL calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

class Camera;
class Light;
class MeshRenderer;
class Mesh;
class RenderSettings;
struct Material;

class Renderer {
 public:
  struct Stats {
    int cameras = 0, drawCalls = 0, triangles = 0, particles = 0, glyphs = 0, culled = 0;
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
  // ascending depth into the default framebuffer of width×height pixels.
  void RenderFrame(int width, int height);
  // Draws one camera into its target texture, or into the bound framebuffer of width×height.
  void RenderCamera(const Camera& camera, int width, int height);

  const Stats& stats() const { return stats_; }
  // The renderer of this process while one is initialised.
  static Renderer* Current();

 private:
  struct DrawItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    int submesh;
    float distance;
    Mat4 model;
  };
  struct Programs;
  bool UploadMesh(const Mesh& mesh);
  void DrawSubmesh(const DrawItem& item, const Material& material);
  void DrawDepth(const DrawItem& item);  // depth only, for the pre-pass
  void BindMesh(const Mesh& mesh);       // its vertex array, uploading it first when stale
  void DrawStars(const Mat4& proj, const Mat4& view, const RenderSettings* settings, int height);
  void DrawParticles(const Mat4& viewProj, Vec3 right, Vec3 up);
  void DrawTexts(const Mat4& viewProj, Vec3 right, Vec3 up);
  void SetupLights(const Camera& camera, const RenderSettings* settings);

  bool initialised_ = false;
  Programs* programs_ = nullptr;
  Stats stats_;
  uint32_t starVao_ = 0, starVbo_ = 0;
  int starCount_ = 0;
  uint32_t dynVao_ = 0, dynVbo_ = 0, quadIbo_ = 0;  // particles and text: 4 vertices per quad
  int quadCapacity_ = 0;
  // Reused every frame so a steady frame allocates nothing.
  std::vector<Camera*> cameras_;
  std::vector<const Light*> pointLights_;
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<float> dynVertices_;
};

}  // namespace vx
