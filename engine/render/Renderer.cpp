// The forward renderer. Sections: shaders · program setup · frame and camera order · lights ·
// meshes · starfield · particles and text (CPU-built quads in one dynamic buffer).
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextMesh.h"

namespace vx {
namespace {

Renderer* gCurrent = nullptr;

// ---- shaders ---------------------------------------------------------------------------------

const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
invariant gl_Position;  // the depth pre-pass and the colour pass must land on the same depth
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  gl_Position = uViewProj * w;
}
)";

// The mesh fragment shader's body, compiled once per variant: POINT_COUNT point lights as a
// constant (the loop unrolls; -1 reads uPointCount, the general program), SPECULAR and FOG 0 or 1.
// On a software rasteriser every pixel pays for every instruction, so a matte material in a
// fogless scene lit by two lamps runs only that.
const char* kMeshFSBody = R"(
in vec3 vWorld;
in vec3 vNormal;
out vec4 oColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uDirDir;     // the direction the light travels
uniform vec3 uDirColor;   // colour * intensity; zero without a directional light
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
uniform float uFogDensity;
// x^48 for the Blinn highlight: the general program calls pow (a log and an exp per lamp and
// pixel on a software rasteriser); the variants multiply, x^32 * x^16, the same to a rounding.
float Shine(float x) {
#if POINT_COUNT < 0
  return pow(x, 48.0);
#else
  float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;
  return x16 * x16 * x16;
#endif
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-5);
  // Ambient brighter from above: a cheap sky/ground split that gives low-poly faces depth.
  vec3 diffuse = uAmbient * (0.7 + 0.3 * n.y);
  vec3 spec = vec3(0.0);
  vec3 l = -uDirDir;
  float ndl = max(dot(n, l), 0.0);
  diffuse += uDirColor * ndl;
#if SPECULAR
  if (ndl > 0.0) spec += uDirColor * Shine(max(dot(n, normalize(l + v)), 0.0)) * uSpecular;
#endif
#if POINT_COUNT < 0
  for (int i = 0; i < uPointCount; ++i) {
#else
  for (int i = 0; i < POINT_COUNT; ++i) {
#endif
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float r = uPointPosRange[i].w;
    float dl = length(d);
    vec3 pl = d / max(dl, 1e-5);
    float k = clamp(1.0 - (dl * dl) / (r * r), 0.0, 1.0);
    float att = k * k;
    float pn = max(dot(n, pl), 0.0);
    diffuse += uPointColor[i] * pn * att;
#if SPECULAR
    if (pn > 0.0) spec += uPointColor[i] * Shine(max(dot(n, normalize(pl + v)), 0.0)) * uSpecular * att;
#endif
  }
  vec3 c = uColor.rgb * diffuse + spec + uEmissive;
#if FOG
  float fog = exp(-uFogDensity * dist);
  oColor = vec4(mix(uFogColor, c, fog), uColor.a);
#else
  oColor = vec4(c, uColor.a);
#endif
}
)";

// The depth pre-pass: the mesh vertex shader with a fragment shader that writes nothing.
const char* kDepthFS = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
void main() {}
)";

const char* kStarVS = R"(#version 330 core
layout(location = 0) in vec3 aDir;
layout(location = 1) in vec4 aColorSize;  // rgb tint, point size
uniform mat4 uProjRot;
uniform float uSizeScale;
uniform float uBrightness;
out vec3 vColor;
void main() {
  vec4 p = uProjRot * vec4(aDir, 1.0);
  gl_Position = p.xyww;  // on the far plane
  gl_PointSize = max(1.0, aColorSize.w * uSizeScale);
  vColor = aColorSize.rgb * uBrightness;
}
)";

const char* kStarFS = R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  float a = clamp(1.0 - dot(d, d), 0.0, 1.0);
  oColor = vec4(vColor * a * a, 1.0);
}
)";

const char* kQuadVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Mode 0: soft round particle from the quad's uv; mode 1: font atlas alpha.
const char* kQuadFS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform int uMode;
uniform sampler2D uTex;
void main() {
  float a;
  if (uMode == 0) {
    vec2 d = vUv * 2.0 - 1.0;
    a = clamp(1.0 - dot(d, d), 0.0, 1.0);
    a *= a;
  } else {
    a = texture(uTex, vUv).a;
  }
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// ---- program setup ---------------------------------------------------------------------------

// `source` may come in two pieces (a variant's defines, then the body): no string is built, so
// a variant compiled in the middle of play allocates nothing of ours.
GLuint Compile(GLenum type, const char* source, std::string* error, const char* body = nullptr) {
  GLuint s = glCreateShader(type);
  const char* pieces[2] = {source, body};
  glShaderSource(s, body ? 2 : 1, pieces, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error, const char* fsBody = nullptr) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error, fsBody);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Grows `rect` (x0, y0, x1, y1 in pixels, half-open) by the pixels a mesh can cover: the corners
// of its box (`center`, `size` in the mesh's own space) projected, a pixel of margin; the whole
// view when a corner lies at or behind the eye. The box, not the bounding sphere: the garage's
// turntable has a sphere that covers the whole view.
void GrowByBox(const Mat4& modelViewProj, Vec3 center, Vec3 size, int width, int height, int (&rect)[4]) {
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
  const float* m = modelViewProj.m;
  for (int i = 0; i < 8; ++i) {
    const float px = center.x + ((i & 1) ? 0.5f : -0.5f) * size.x;
    const float py = center.y + ((i & 2) ? 0.5f : -0.5f) * size.y;
    const float pz = center.z + ((i & 4) ? 0.5f : -0.5f) * size.z;
    const float w = m[3] * px + m[7] * py + m[11] * pz + m[15];
    if (w <= 1e-4f) {
      x0 = y0 = -1;
      x1 = y1 = 1;
      break;
    }
    const float x = (m[0] * px + m[4] * py + m[8] * pz + m[12]) / w;
    const float y = (m[1] * px + m[5] * py + m[9] * pz + m[13]) / w;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  auto pixel = [](float ndc, int pixels) { return (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(pixels); };
  rect[0] = std::min(rect[0], std::max(0, static_cast<int>(std::floor(pixel(x0, width))) - 1));
  rect[1] = std::min(rect[1], std::max(0, static_cast<int>(std::floor(pixel(y0, height))) - 1));
  rect[2] = std::max(rect[2], std::min(width, static_cast<int>(std::ceil(pixel(x1, width))) + 1));
  rect[3] = std::max(rect[3], std::min(height, static_cast<int>(std::ceil(pixel(y1, height))) + 1));
}

// The triangles of one submesh of the bound vertex array.
void DrawTriangles(const SubMesh& sm) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(sm.firstIndex) * sizeof(uint32_t)));
}

Mat4 NormalMatrixOf(const Mat4& m) {
  // The cofactor matrix of the upper 3x3 is the inverse transpose up to a scale, which the
  // shader's normalize removes; result stored as the upper 3x3 of a Mat4.
  auto a = [&](int r, int c) { return m.at(r, c); };
  Mat4 n;
  n.at(0, 0) = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  n.at(0, 1) = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  n.at(0, 2) = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  n.at(1, 0) = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
  n.at(1, 1) = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
  n.at(1, 2) = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
  n.at(2, 0) = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
  n.at(2, 1) = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
  n.at(2, 2) = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
  return n;
}

constexpr int kMaxStars = 6000;

// Mesh program variants: 0, 1, 2, 4 or 8 point lights × specular × fog, then the general program that
// reads its light count from a uniform and always computes highlights and fog.
constexpr int kPointVariants = Light::kMaxPointLights + 1;
constexpr int kGeneralProgram = kPointVariants * 4;
constexpr int kMeshPrograms = kGeneralProgram + 1;
// Light counts come in steps (0, 1, 2, 4, 8): every compiled variant costs the software
// rasteriser a megabyte or more of machine code per state it is drawn with, and an unused slot is
// filled with a dark lamp out of reach, which adds exactly nothing.
constexpr int PointStep(int points) { return points <= 2 ? points : points <= 4 ? 4 : Light::kMaxPointLights; }
constexpr int MeshVariant(int points, bool specular, bool fog) {
  return (PointStep(points) * 2 + (specular ? 1 : 0)) * 2 + (fog ? 1 : 0);
}

// The defines that pick a variant, written into `out`; the shader body follows them.
void MeshFragmentHeader(int program, char (&out)[96]) {
  int points = -1, specular = 1, fog = 1;
  if (program != kGeneralProgram) {
    points = program / 4;
    specular = (program / 2) % 2;
    fog = program % 2;
  }
  std::snprintf(out, sizeof out, "#version 330 core\n#define POINT_COUNT %d\n#define SPECULAR %d\n#define FOG %d\n", points,
                specular, fog);
}
// A picture copied onto the bound framebuffer: one triangle over the whole viewport, sampling the
// lower-left `uUvScale` part of the texture. On the software rasteriser a framebuffer blit of
// the same picture took several times as long (the kept room picture: 2.4-3.1 ms against
// 0.4-0.6 ms a frame at 1280x720).
const char* kCopyVS = R"(#version 330 core
uniform vec2 uUvScale;
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner * uUvScale;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFS = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTex;
uniform vec2 uUvMax;  // the last texel centre of the part drawn: filtering takes nothing beyond it
void main() { oColor = vec4(texture(uTex, min(vUv, uUvMax)).rgb, 1.0); }
)";

constexpr int kFloatsPerQuadVertex = 9;  // position 3, uv 2, colour 4

}  // namespace

// One compiled variant of the mesh program with its uniform locations, and what it holds of the
// current camera pass (uniforms belong to a program: each is brought up to date on first use).
struct Renderer::MeshProgram {
  GLuint id = 0;
  bool failed = false;  // did not compile: the general program draws instead
  GLint model = -1, viewProj = -1, normalMat = -1, color = -1, emissive = -1, specular = -1, cameraPos = -1,
        ambient = -1, dirDir = -1, dirColor = -1, pointCount = -1, pointPosRange = -1, pointColor = -1,
        fogColor = -1, fogDensity = -1;
  unsigned pass = 0;       // the camera pass whose uniforms it holds
  uint32_t lights = ~0u;   // which of that pass's point lights it holds
};

struct Renderer::Programs {
  MeshProgram mesh[kMeshPrograms];  // the variants, then the general program
  GLuint depth = 0, stars = 0, quads = 0, copy = 0;
  GLint depthModel = -1, depthViewProj = -1;
  GLint starProjRot = -1, starSizeScale = -1, starBrightness = -1;
  GLint quadViewProj = -1, quadMode = -1, quadTex = -1;
  GLint copyUvScale = -1, copyUvMax = -1, copyTex = -1;
};

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }
Renderer* Renderer::Current() { return gCurrent; }

bool Renderer::LinkMesh(int program, std::string* error) {
  MeshProgram& m = programs_->mesh[program];
  if (m.id || m.failed) return m.id != 0;
  char header[96];
  MeshFragmentHeader(program, header);
  m.id = Link(kMeshVS, header, error, kMeshFSBody);
  if (!m.id) {
    m.failed = true;
    return false;
  }
  auto u = [&](const char* name) { return glGetUniformLocation(m.id, name); };
  m.model = u("uModel");
  m.viewProj = u("uViewProj");
  m.normalMat = u("uNormalMat");
  m.color = u("uColor");
  m.emissive = u("uEmissive");
  m.specular = u("uSpecular");
  m.cameraPos = u("uCameraPos");
  m.ambient = u("uAmbient");
  m.dirDir = u("uDirDir");
  m.dirColor = u("uDirColor");
  m.pointCount = u("uPointCount");
  m.pointPosRange = u("uPointPosRange");
  m.pointColor = u("uPointColor");
  m.fogColor = u("uFogColor");
  m.fogDensity = u("uFogDensity");
  return true;
}

int Renderer::meshProgramsBuilt() const {
  int n = 0;
  if (programs_)
    for (const MeshProgram& m : programs_->mesh) n += m.id != 0;
  return n;
}

void Renderer::ReleaseMeshVariants() {
  if (!programs_) return;
  glUseProgram(0);
  boundProgram_ = 0;
  uint64_t released = 0;
  for (int program = 0; program < kMeshPrograms; ++program) {
    if (program == kGeneralProgram) continue;
    MeshProgram& m = programs_->mesh[program];
    if (m.id) glDeleteProgram(m.id);
    m = MeshProgram{};
    released |= uint64_t{1} << program;
  }
  for (int t = 0; t < 2; ++t) {
    warmedOpaque_[t] &= ~released;
    warmedBlended_[t] &= ~released;
    warmSignature_[t] = ~size_t{0};
  }
}

bool Renderer::Init(std::string* error) {
  if (initialised_) return true;
  GpuResources::BeginContext();
  programs_ = std::make_unique<Programs>();
  Programs* p = programs_.get();
  // The general program now (a broken shader stops the start here); the variants on first use,
  // which the warm-up at a scene's load makes happen behind the loading overlay.
  const bool meshOk = LinkMesh(kGeneralProgram, error);
  p->depth = meshOk ? Link(kMeshVS, kDepthFS, error) : 0;
  p->stars = p->depth ? Link(kStarVS, kStarFS, error) : 0;
  p->quads = p->stars ? Link(kQuadVS, kQuadFS, error) : 0;
  p->copy = p->quads ? Link(kCopyVS, kCopyFS, error) : 0;
  if (!p->copy) {
    Shutdown();
    return false;
  }
  auto u = [](GLuint prog, const char* name) { return glGetUniformLocation(prog, name); };
  p->depthModel = u(p->depth, "uModel");
  p->depthViewProj = u(p->depth, "uViewProj");
  p->starProjRot = u(p->stars, "uProjRot");
  p->starSizeScale = u(p->stars, "uSizeScale");
  p->starBrightness = u(p->stars, "uBrightness");
  p->quadViewProj = u(p->quads, "uViewProj");
  p->quadMode = u(p->quads, "uMode");
  p->quadTex = u(p->quads, "uTex");
  p->copyUvScale = u(p->copy, "uUvScale");
  p->copyUvMax = u(p->copy, "uUvMax");
  p->copyTex = u(p->copy, "uTex");

  // Stars: fixed random directions, a few warm and cool tints, mostly small.
  std::vector<float> stars;
  stars.reserve(kMaxStars * 7);
  uint32_t rng = 0x9E3779B9u;
  auto rnd = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kMaxStars; ++i) {
    float z = 2 * rnd() - 1, phi = 2 * kPi * rnd(), r = std::sqrt(1 - z * z);
    float tint = rnd(), bright = 0.35f + 0.65f * rnd() * rnd();
    Vec3 c = tint < 0.15f ? Vec3{1.0f, 0.8f, 0.6f} : (tint < 0.35f ? Vec3{0.7f, 0.8f, 1.0f} : Vec3{1, 1, 1});
    float size = 1.0f + 2.5f * rnd() * rnd() * rnd();
    stars.insert(stars.end(), {r * std::cos(phi), r * std::sin(phi), z, c.x * bright, c.y * bright, c.z * bright, size});
  }
  starCount_ = kMaxStars;
  glGenVertexArrays(1, &starVao_);
  glGenBuffers(1, &starVbo_);
  glBindVertexArray(starVao_);
  glBindBuffer(GL_ARRAY_BUFFER, starVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  const GLsizei stride = kFloatsPerQuadVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));

  // The warm-up's triangle: a pixel's worth in the corner of clip space, in the mesh layout.
  const MeshVertex tri[3] = {{{-1.0f, -1.0f, 0.5f}, {0, 0, -1}}, {{-1.0f, -0.98f, 0.5f}, {0, 0, -1}}, {{-0.98f, -1.0f, 0.5f}, {0, 0, -1}}};
  const uint32_t triIdx[3] = {0, 1, 2};
  glGenVertexArrays(1, &warmVao_);
  glGenBuffers(1, &warmVbo_);
  glGenBuffers(1, &warmIbo_);
  glBindVertexArray(warmVao_);
  glBindBuffer(GL_ARRAY_BUFFER, warmVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, warmIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triIdx, triIdx, GL_STATIC_DRAW);
  glBindVertexArray(0);
  // The warm-up's picture to copy: the same format and sampling as the kept still picture.
  const uint8_t texel[4] = {0, 0, 0, 255};
  glGenTextures(1, &warmTexture_);
  RenderTexture::DefineColor(warmTexture_, 1, 1, StillPicture::kCopySampling, texel);

  initialised_ = true;
  gCurrent = this;
  return true;
}

void Renderer::Shutdown() {
  if (programs_) {
    if (GpuResources::Generation() != 0) {
      for (const MeshProgram& m : programs_->mesh)
        if (m.id) glDeleteProgram(m.id);
      glDeleteProgram(programs_->depth);
      glDeleteProgram(programs_->stars);
      glDeleteProgram(programs_->quads);
      glDeleteProgram(programs_->copy);
      GLuint vaos[3] = {starVao_, dynVao_, warmVao_}, bufs[5] = {starVbo_, dynVbo_, quadIbo_, warmVbo_, warmIbo_};
      glDeleteVertexArrays(3, vaos);
      glDeleteBuffers(5, bufs);
      glDeleteTextures(1, &warmTexture_);
    }
    programs_.reset();
  }
  sceneTarget_.reset();  // its GL names go while the context is still there
  still_.Release();
  starVao_ = starVbo_ = dynVao_ = dynVbo_ = quadIbo_ = warmVao_ = warmVbo_ = warmIbo_ = warmTexture_ = 0;
  quadCapacity_ = 0;
  boundProgram_ = 0;
  for (int t = 0; t < 2; ++t) {
    warmedOpaque_[t] = warmedBlended_[t] = 0;
    warmedOther_[t] = 0;
    warmSignature_[t] = ~size_t{0};
  }
  if (initialised_ || GpuResources::Generation() != 0) GpuResources::EndContext();
  initialised_ = false;
  if (gCurrent == this) gCurrent = nullptr;
}

// ---- frame and camera order --------------------------------------------------------------------

void Renderer::RenderFrame(int width, int height) { RenderFrameTo(0, width, height, renderScale()); }

long long Renderer::LoadedMeshBytes() {
  std::vector<const Mesh*> meshes;
  for (const MeshRenderer* mr : RenderRegistry<MeshRenderer>::All())
    if (mr->mesh) meshes.push_back(mr->mesh.get());
  std::sort(meshes.begin(), meshes.end());
  meshes.erase(std::unique(meshes.begin(), meshes.end()), meshes.end());
  long long bytes = 0;
  for (const Mesh* m : meshes)
    bytes += static_cast<long long>(m->vertices.size() * sizeof(MeshVertex) + m->indices.size() * sizeof(uint32_t));
  return bytes;
}

long long Renderer::offscreenBytes() const {
  return sceneTarget_ ? sceneTarget_->gpuBytes() : 0;
}

void Renderer::RenderFrameTo(uint32_t framebuffer, int width, int height, float scale) {
  if (!initialised_) return;
  GpuResources::Collect();
  stats_ = {};
  // Another scene: the variants the last one used go. The software rasteriser keeps machine code
  // for each program and state it was drawn with, and the scenes' sets differ; kept across
  // scenes they add up to tens of megabytes.
  if (const Runtime* runtime = Runtime::Current(); runtime && runtime->sceneActivations() != scenesSeen_) {
    if (scenesSeen_ != 0) ReleaseMeshVariants();
    scenesSeen_ = runtime->sceneActivations();
  }
  cameras_.assign(RenderRegistry<Camera>::All().begin(), RenderRegistry<Camera>::All().end());
  // Texture cameras first (their pictures may be shown this frame), then by depth.
  // An insertion sort: stable like std::stable_sort, but without its per-call buffer (a frame
  // must not allocate), and the camera list is a handful long.
  auto before = [](const Camera* a, const Camera* b) {
    if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture)) return static_cast<bool>(a->targetTexture);
    return a->depth < b->depth;
  };
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
  // Below full scale the window cameras draw into the offscreen target, stretched over the
  // window afterwards; the UI is drawn later at the window's own resolution.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool scaled = scale < 0.999f && width > 0 && height > 0;
  // Back at full scale for a while, the target goes: a window-sized picture's memory for a
  // scale that may not come back. Dropping the scale again makes it once more.
  fullScaleFrames_ = scaled ? 0 : fullScaleFrames_ + 1;
  if (sceneTarget_ && fullScaleFrames_ >= kOffscreenKeepFrames) sceneTarget_.reset();
  if (scaled) {
    // One target for every scale, as large as the largest scaled picture so far: the picture is
    // drawn into its lower-left corner, so stepping the scale down or back remakes nothing.
    if (!sceneTarget_) sceneTarget_ = std::make_unique<RenderTexture>(sw, sh);
    else if (sceneTarget_->width() < sw || sceneTarget_->height() < sh)
      sceneTarget_->Resize(std::max(sw, sceneTarget_->width()), std::max(sh, sceneTarget_->height()));
  }
  // A still scene's window picture is shown again instead of drawn.
  const StillPicture::Plan plan = still_.Begin(cameras_, width, height, scaled ? sw : width, scaled ? sh : height, scaled);
  const bool show = plan == StillPicture::Plan::Show;
  bool windowCleared = false, offscreenBound = false;
  int textureDraws = 0, textureTriangles = 0;
  for (const Camera* c : cameras_) {
    if (!c->targetTexture && show) {
      windowCleared = windowCleared || c->clear;
      offscreenBound = scaled && sceneTarget_->framebufferId() != 0;
    } else if (!c->targetTexture) {
      if (scaled) offscreenBound = sceneTarget_->Bind();
      else glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      windowCleared = windowCleared || c->clear;
      RenderCamera(*c, offscreenBound ? sw : width, offscreenBound ? sh : height, plan);
    } else {
      RenderCamera(*c, width, height);
      textureDraws = stats_.drawCalls;  // texture cameras come first
      textureTriangles = stats_.triangles;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (offscreenBound)
    DrawPicture(sceneTarget_->textureId(), sceneTarget_->width(), sceneTarget_->height(), sw, sh, width, height);
  if (show && still_.Show()) DrawPicture(still_.texture(), width, height, width, height, width, height);
  if (show || plan == StillPicture::Plan::ShowBackground) {
    stats_.keptPicture = show;
    stats_.keptBackground = !show;
    stats_.keptDrawCalls = still_.keptDrawCalls();
    stats_.keptTriangles = still_.keptTriangles();
  } else if (plan == StillPicture::Plan::DrawAndKeep) {
    still_.Keep(framebuffer, width, height);
    still_.SetKeptStats(stats_.drawCalls - textureDraws, stats_.triangles - textureTriangles);
  }
  glViewport(0, 0, width, height);
  if (!windowCleared) {
    // No window camera: leave a defined picture behind the UI.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::DrawPicture(uint32_t texture, int textureWidth, int textureHeight, int usedWidth, int usedHeight, int width,
                           int height) {
  const Programs& p = *programs_;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(p.copy);
  boundProgram_ = p.copy;
  const float tw = static_cast<float>(std::max(1, textureWidth)), th = static_cast<float>(std::max(1, textureHeight));
  glUniform2f(p.copyUvScale, static_cast<float>(usedWidth) / tw, static_cast<float>(usedHeight) / th);
  glUniform2f(p.copyUvMax, (static_cast<float>(usedWidth) - 0.5f) / tw, (static_cast<float>(usedHeight) - 0.5f) / th);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(p.copyTex, 0);
  glBindVertexArray(warmVao_);  // any vertex array: the triangle comes from the vertex ids
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void Renderer::RenderCamera(const Camera& camera, int width, int height, StillPicture::Plan layer) {
  if (!initialised_) return;
  const bool layered = layer == StillPicture::Plan::DrawAndKeepBackground || layer == StillPicture::Plan::ShowBackground;
  if (camera.targetTexture) {
    if (!camera.targetTexture->Bind()) return;
    width = camera.targetTexture->width();
    height = camera.targetTexture->height();
  }
  if (width <= 0 || height <= 0) return;
  ++stats_.cameras;
  ++pass_;
  // A picture drawn into a texture (a speed camera's photo) is a one-off: the general program
  // draws it. The rasteriser compiles each program anew for each target it draws into, and the
  // variants for a photo's target alone would hold some 15 MB for a few photos a trip.
  passGeneral_ = generalShading_ || camera.targetTexture;
  boundProgram_ = 0;
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  passTarget_ = framebuffer == 0 ? 0 : 1;
  glViewport(0, 0, width, height);
  const RenderSettings* settings = RenderRegistry<RenderSettings>::All().empty() ? nullptr : RenderRegistry<RenderSettings>::All().front();

  const Mat4 view = camera.ViewMatrix();
  const Mat4 proj = camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
  const Mat4 viewProj = proj * view;
  const Vec3 eye = camera.transform()->position();
  const Quat camRot = camera.transform()->rotation();

  passViewProj_ = viewProj;
  passEye_ = eye;
  SetupLights(camera, settings, viewProj);
  const bool fog = passFog_[3] > 0;
  const uint32_t allLights = (1u << passLights_) - 1;

  // Collect visible submeshes.
  opaque_.clear();
  transparent_.clear();
  // Where something is drawn over a kept background this frame: only there does it need the
  // still meshes' depth (empty until grown).
  int liveRect[4] = {width, height, 0, 0};
  {
    // Room for every renderer's submeshes (few have more than four): how many happen to be in
    // view changes as the camera moves, and a new peak must not allocate in the middle of play.
    const size_t room = 4 * RenderRegistry<MeshRenderer>::All().size() + 64;
    opaque_.reserve(room);
    transparent_.reserve(room);
  }
  const Frustum frustum(viewProj);
  for (const MeshRenderer* mr : RenderRegistry<MeshRenderer>::All()) {
    const Mesh* mesh = mr->mesh.get();
    if (!mesh || mesh->indices.empty()) continue;
    const Mat4 model = mr->transform()->localToWorldMatrix();
    const auto [center, radius] = BoundingSphere::Around(model, mesh->bounds.center(), mesh->bounds.size());
    if (!frustum.SphereVisible(center, radius)) {
      ++stats_.culled;
      continue;
    }
    const float dist = Distance(center, eye);
    // A point light adds exactly nothing beyond its range, so only those that reach the
    // object's bounding sphere are shaded (a little margin for rounding).
    uint32_t lights = allLights;
    if (!passGeneral_) {
      lights = 0;
      for (int i = 0; i < passLights_; ++i)
        if (Distance(center, passLightCenter_[i]) < (radius + passLightRange_[i]) * 1.001f + 1e-3f) lights |= 1u << i;
    }
    const int points = std::popcount(lights);
    const bool mover = layered && still_.IsMover(mr);
    bool drawnLive = mover;  // over a kept background
    for (int s = 0; s < static_cast<int>(mesh->submeshes.size()); ++s) {
      const Material& m = mr->MaterialFor(mesh->submeshes[static_cast<size_t>(s)].materialIndex);
      if (m.color.a <= 0.001f) continue;
      const int program = passGeneral_ ? kGeneralProgram : MeshVariant(points, m.specular > 0, fog);
      (m.transparent() ? transparent_ : opaque_).push_back({mr, mesh, s, dist, model, lights, program, mover});
      drawnLive = drawnLive || m.transparent();
    }
    if (layered && drawnLive) GrowByBox(viewProj * model, mesh->bounds.center(), mesh->bounds.size(), width, height, liveRect);
  }
  // Particles and labels have no bounds here: with any, the still depth is restored everywhere.
  if (layered && (!RenderRegistry<ParticleSystem>::All().empty() || !RenderRegistry<TextMesh>::All().empty())) {
    liveRect[0] = liveRect[1] = 0;
    liveRect[2] = width;
    liveRect[3] = height;
  }
  // Opaque: what stands still before the movers, each grouped by program, then by mesh, to save
  // switching; transparent: back to front.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mover != b.mover) return b.mover;
    return a.program != b.program ? a.program < b.program : a.mesh < b.mesh;
  });
  const auto firstMover = std::find_if(opaque_.begin(), opaque_.end(), [](const DrawItem& item) { return item.mover; });
  std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  if (camera.clear) {  // the warm-up's scratch pixel goes with the clear
    bool cold = false;
    for (const DrawItem& item : opaque_) cold = cold || !(warmedOpaque_[passTarget_] & (uint64_t{1} << item.program));
    for (const DrawItem& item : transparent_) cold = cold || !(warmedBlended_[passTarget_] & (uint64_t{1} << item.program));
    WarmUp(camera, settings, cold);
  }
  glDepthMask(GL_TRUE);
  glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, camera.backgroundColor.a);
  glClear(camera.clear ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view matrix mirrors z (see Camera.cpp)

  const Programs& p = *programs_;
  // With the scene's depth pre-pass, every covered pixel is lit once whatever the order of the
  // triangles (a merged room mesh draws its walls before the desks in front of them).
  const bool prepass = settings && settings->depthPrepass;
  auto depthOnly = [&](auto from, auto to) {
    glUseProgram(p.depth);
    boundProgram_ = p.depth;
    glUniformMatrix4fv(p.depthViewProj, 1, GL_FALSE, viewProj.m);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (auto it = from; it != to; ++it) DrawDepth(*it);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
  };
  auto shade = [&](auto from, auto to) {
    for (auto it = from; it != to; ++it)
      DrawSubmesh(*it, it->renderer->MaterialFor(it->mesh->submeshes[static_cast<size_t>(it->submesh)].materialIndex));
  };
  if (layer == StillPicture::Plan::ShowBackground) {
    // The kept background's colour, and the depth of what stands still in it, so the movers
    // are hidden behind it as they would be: a restore, not counted as drawing.
    const int draws = stats_.drawCalls, triangles = stats_.triangles;
    DrawPicture(still_.texture(), width, height, width, height, width, height);
    glFrontFace(GL_CW);
    if (liveRect[2] > liveRect[0] && liveRect[3] > liveRect[1]) {
      // Over the whole window the still depth cost as much as the picture's copy (0.7 ms a frame
      // in the garage at 1920x1080); the turning bus and its turntable cover two fifths of it.
      glEnable(GL_SCISSOR_TEST);
      glScissor(liveRect[0], liveRect[1], liveRect[2] - liveRect[0], liveRect[3] - liveRect[1]);
      depthOnly(opaque_.begin(), firstMover);
      glDisable(GL_SCISSOR_TEST);
    }
    stats_.drawCalls = draws;
    stats_.triangles = triangles;
  } else {
    const int draws = stats_.drawCalls, triangles = stats_.triangles;
    if (prepass) depthOnly(opaque_.begin(), firstMover);
    shade(opaque_.begin(), firstMover);
    // The stars after the opaque meshes: they lie on the far plane, so the depth test now skips
    // every star pixel a mesh covers (drawn first, each was shaded and blended, then painted over).
    if (settings && settings->starfield && camera.clear) DrawStars(proj, view, settings, height);
    if (layer == StillPicture::Plan::DrawAndKeepBackground) {
      still_.KeepBackground(static_cast<uint32_t>(framebuffer), width, height);
      still_.SetKeptStats(stats_.drawCalls - draws, stats_.triangles - triangles);
    }
  }
  // The movers (none unless layered): over what stands still, stars included.
  if (prepass && firstMover != opaque_.end()) depthOnly(firstMover, opaque_.end());
  shade(firstMover, opaque_.end());
  glDepthFunc(GL_LESS);
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) DrawSubmesh(item, item.renderer->MaterialFor(item.mesh->submeshes[static_cast<size_t>(item.submesh)].materialIndex));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  const Vec3 right = camRot * Vec3{1, 0, 0}, up = camRot * Vec3{0, 1, 0};
  glDisable(GL_CULL_FACE);
  DrawParticles(viewProj, right, up);
  DrawTexts(viewProj, right, up);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// ---- lights ----------------------------------------------------------------------------------

void Renderer::SetupLights(const Camera& camera, const RenderSettings* settings, const Mat4& viewProj) {
  const RenderColor amb = settings ? settings->ambientColor : RenderSettings{}.ambientColor;
  passAmbient_[0] = amb.r;
  passAmbient_[1] = amb.g;
  passAmbient_[2] = amb.b;
  const RenderColor fog = settings ? settings->fogColor : RenderColor{};
  passFog_[0] = fog.r;
  passFog_[1] = fog.g;
  passFog_[2] = fog.b;
  passFog_[3] = settings ? std::max(0.0f, settings->fogDensity) : 0.0f;

  const Light* sun = nullptr;
  pointLights_.clear();
  pointLights_.reserve(RenderRegistry<Light>::All().size());  // however many are in view
  const Frustum frustum(viewProj);
  for (const Light* l : RenderRegistry<Light>::All()) {
    if (l->type == LightType::Directional) {
      if (!sun) sun = l;
    } else if (l->intensity > 0 && l->range > 0 && frustum.SphereVisible(l->transform()->position(), l->range)) {
      pointLights_.push_back(l);
    }
  }
  if (sun) {
    const Vec3 d = sun->transform()->forward();
    const float dir[6] = {d.x, d.y, d.z, sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity};
    std::copy(dir, dir + 6, passDir_);
  } else {
    const float dir[6] = {0, -1, 0, 0, 0, 0};
    std::copy(dir, dir + 6, passDir_);
  }
  const Vec3 eye = camera.transform()->position();
  const size_t n = std::min<size_t>(pointLights_.size(), static_cast<size_t>(std::clamp(camera.maxPointLights, 0, Light::kMaxPointLights)));
  if (pointLights_.size() > n) {
    std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<std::ptrdiff_t>(n), pointLights_.end(),
                      [&](const Light* a, const Light* b) {
                        return Distance(a->transform()->position(), eye) < Distance(b->transform()->position(), eye);
                      });
  }
  for (size_t i = 0; i < n; ++i) {
    const Light* l = pointLights_[i];
    const Vec3 pos = l->transform()->position();
    passLightCenter_[i] = pos;
    passLightRange_[i] = l->range;
    passLightPos_[i * 4 + 0] = pos.x;
    passLightPos_[i * 4 + 1] = pos.y;
    passLightPos_[i * 4 + 2] = pos.z;
    passLightPos_[i * 4 + 3] = l->range;
    passLightColor_[i * 3 + 0] = l->color.r * l->intensity;
    passLightColor_[i * 3 + 1] = l->color.g * l->intensity;
    passLightColor_[i * 3 + 2] = l->color.b * l->intensity;
  }
  passLights_ = static_cast<int>(n);
}

Renderer::MeshProgram& Renderer::UseMeshProgram(int program, uint32_t lights) {
  Programs& p = *programs_;
  if (!p.mesh[program].id) {
    std::string error;
    if (!LinkMesh(program, &error) && !error.empty()) Log::Error("mesh shader variant ", program, ": ", error, " (drawn with the general one)");
    if (!p.mesh[program].id) program = kGeneralProgram;
  }
  MeshProgram& m = p.mesh[program];
  if (boundProgram_ != m.id) {
    glUseProgram(m.id);
    boundProgram_ = m.id;
  }
  if (m.pass != pass_) {
    m.pass = pass_;
    m.lights = ~0u;
    glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, passViewProj_.m);
    glUniform3f(m.cameraPos, passEye_.x, passEye_.y, passEye_.z);
    glUniform3fv(m.ambient, 1, passAmbient_);
    glUniform3fv(m.fogColor, 1, passFog_);
    glUniform1f(m.fogDensity, passFog_[3]);
    glUniform3fv(m.dirDir, 1, passDir_);
    glUniform3fv(m.dirColor, 1, passDir_ + 3);
  }
  if (m.lights != lights) {
    m.lights = lights;
    float pos[Light::kMaxPointLights * 4], color[Light::kMaxPointLights * 3];
    int k = 0;
    for (int i = 0; i < passLights_; ++i) {
      if (!(lights & (1u << i))) continue;
      std::copy(passLightPos_ + i * 4, passLightPos_ + i * 4 + 4, pos + k * 4);
      std::copy(passLightColor_ + i * 3, passLightColor_ + i * 3 + 3, color + k * 3);
      ++k;
    }
    // A variant built for more lamps than reach the object gets dark ones far out of range.
    const int slots = program == kGeneralProgram ? k : program / 4;
    for (; k < slots; ++k) {
      const float far[4] = {1e6f, 1e6f, 1e6f, 1.0f};
      std::copy(far, far + 4, pos + k * 4);
      std::fill(color + k * 3, color + k * 3 + 3, 0.0f);
    }
    glUniform1i(m.pointCount, k);
    if (k > 0) {
      glUniform4fv(m.pointPosRange, k, pos);
      glUniform3fv(m.pointColor, k, color);
    }
  }
  return m;
}

namespace {
void PushQuad(std::vector<float>& out, Vec3 center, Vec3 dx, Vec3 dy, float u0, float v0, float u1, float v1, RenderColor c) {
  const Vec3 corners[4] = {center - dx + dy, center + dx + dy, center + dx - dy, center - dx - dy};
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i)
    out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
}
}  // namespace

namespace {
// Grows the shared quad index buffer; happens only when the quad count reaches a new high.
void EnsureQuadIndices(uint32_t ibo, int quads, int& capacity) {
  if (quads <= capacity) return;
  int cap = std::max(quads, capacity * 2);
  cap = std::max(cap, 1024);
  std::vector<uint32_t> idx(static_cast<size_t>(cap) * 6);
  for (uint32_t q = 0; q < static_cast<uint32_t>(cap); ++q) {
    const uint32_t v = q * 4;
    const uint32_t tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(q) * 6);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  capacity = cap;
}
}  // namespace

// ---- warm-up ---------------------------------------------------------------------------------

// A software rasteriser builds machine code for a program the first time it is drawn with a new
// state (blending, depth, points, the target's formats): 10 ms or more, a visible hitch. So when
// the scene's make-up changes (a load, a new kind of object, or a material that turned to glass:
// `rescan`), every program variant the scene can use is drawn once, with each state it is drawn with, as a pixel the camera's clear then wipes.
void Renderer::WarmUp(const Camera& camera, const RenderSettings* settings, bool rescan) {
  const auto& renderers = RenderRegistry<MeshRenderer>::All();
  const auto& lights = RenderRegistry<Light>::All();
  const bool fog = settings && settings->fogDensity > 0;
  size_t signature = renderers.size();
  for (size_t x : {lights.size(), RenderRegistry<ParticleSystem>::All().size(), RenderRegistry<TextMesh>::All().size(),
                   static_cast<size_t>(fog), static_cast<size_t>(settings && settings->starfield),
                   static_cast<size_t>(settings && settings->depthPrepass), static_cast<size_t>(camera.maxPointLights),
                   static_cast<size_t>(passGeneral_)})
    signature = signature * 1000003u ^ x;
  const int target = passTarget_;
  if (warmSignature_[target] == signature && !rescan) return;
  warmSignature_[target] = signature;

  int lamps = 0;
  for (const Light* l : lights) lamps += l->type != LightType::Directional && l->intensity > 0 && l->range > 0;
  const int maxPoints = std::min(lamps, std::clamp(camera.maxPointLights, 0, Light::kMaxPointLights));
  bool kinds[2][2] = {};  // [blended][specular]
  for (const MeshRenderer* mr : renderers) {
    if (!mr->mesh || mr->mesh->indices.empty()) continue;
    for (const SubMesh& sm : mr->mesh->submeshes) {
      const Material& m = mr->MaterialFor(sm.materialIndex);
      if (m.color.a > 0.001f) kinds[m.transparent()][m.specular > 0] = true;
    }
  }
  uint64_t wanted[2] = {};
  for (int blended = 0; blended < 2; ++blended)
    for (int spec = 0; spec < 2; ++spec) {
      if (!kinds[blended][spec]) continue;
      if (passGeneral_) wanted[blended] |= uint64_t{1} << kGeneralProgram;
      else
        for (int n = 0; n <= maxPoints; ++n) wanted[blended] |= uint64_t{1} << MeshVariant(n, spec != 0, fog);
    }
  enum : uint32_t { kPrepass = 1, kStars = 2, kParticles = 4, kGlow = 8, kText = 16, kCopy = 32 };
  uint32_t other = 0;
  // In the window, a still view may be kept and drawn back: the kept picture copied in, and
  // under moving things the depth of the still meshes, with or without the scene's pre-pass.
  const bool window = target == 0;
  if ((window || (settings && settings->depthPrepass)) && (kinds[0][0] || kinds[0][1])) other |= kPrepass;
  if (window) other |= kCopy;
  if (settings && settings->starfield && settings->starDensity > 0) other |= kStars;
  for (const ParticleSystem* ps : RenderRegistry<ParticleSystem>::All()) other |= ps->additive ? kGlow : kParticles;
  const ImTextureID fontTexture = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->TexID : ImTextureID{};
  if (!RenderRegistry<TextMesh>::All().empty() && fontTexture) other |= kText;
  wanted[0] &= ~warmedOpaque_[target];
  wanted[1] &= ~warmedBlended_[target];
  other &= ~warmedOther_[target];
  if (!wanted[0] && !wanted[1] && !other) return;

  Programs& p = *programs_;
  const Mat4 identity;
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glBindVertexArray(warmVao_);
  auto triangle = [] { glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr); };
  if (other & kPrepass) {
    glUseProgram(p.depth);
    glUniformMatrix4fv(p.depthModel, 1, GL_FALSE, identity.m);
    glUniformMatrix4fv(p.depthViewProj, 1, GL_FALSE, identity.m);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    triangle();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++warmed_;
  }
  for (int blended = 0; blended < 2; ++blended) {
    if (!wanted[blended]) continue;
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDepthFunc(GL_LESS);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LEQUAL);
    }
    for (int program = 0; program < kMeshPrograms; ++program) {
      if (!(wanted[blended] & (uint64_t{1} << program))) continue;
      std::string error;
      if (!LinkMesh(program, &error)) {
        if (!error.empty()) Log::Error("mesh shader variant ", program, ": ", error, " (drawn with the general one)");
        continue;
      }
      MeshProgram& m = p.mesh[program];
      glUseProgram(m.id);
      glUniformMatrix4fv(m.model, 1, GL_FALSE, identity.m);
      glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, identity.m);
      m.pass = 0;  // its pass uniforms are the warm-up's now
      triangle();
      ++warmed_;
    }
    (blended ? warmedBlended_ : warmedOpaque_)[target] |= wanted[blended];
  }
  if (other & kCopy) {
    // The very draw that shows a kept picture, into one pixel (it covers the viewport it is given).
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    DrawPicture(warmTexture_, 1, 1, 1, 1, 1, 1);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    ++warmed_;
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDepthFunc(GL_LEQUAL);
  if (other & kStars) {
    glUseProgram(p.stars);
    glUniformMatrix4fv(p.starProjRot, 1, GL_FALSE, identity.m);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(starVao_);
    glDrawArrays(GL_POINTS, 0, 1);
    ++warmed_;
  }
  if (other & (kParticles | kGlow | kText)) {
    // One quad in the corner through the shared quad buffers, as particles and labels draw.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glUseProgram(p.quads);
    glUniformMatrix4fv(p.quadViewProj, 1, GL_FALSE, identity.m);
    glBindVertexArray(dynVao_);
    EnsureQuadIndices(quadIbo_, 1, quadCapacity_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    // A corner of clip space, white, full uv (on the stack: a warm-up in play allocates nothing).
    float quad[4 * kFloatsPerQuadVertex];
    const float corners[4][4] = {{-1.0f, -0.98f, 0, 0}, {-0.98f, -0.98f, 1, 0}, {-0.98f, -1.0f, 1, 1}, {-1.0f, -1.0f, 0, 1}};
    for (int i = 0; i < 4; ++i) {
      const float v[kFloatsPerQuadVertex] = {corners[i][0], corners[i][1], 0.5f, corners[i][2], corners[i][3], 1, 1, 1, 1};
      std::copy(v, v + kFloatsPerQuadVertex, quad + i * kFloatsPerQuadVertex);
    }
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    const struct {
      uint32_t bit;
      int mode;
      GLenum dst;
    } quads[] = {{kParticles, 0, GL_ONE_MINUS_SRC_ALPHA}, {kGlow, 0, GL_ONE}, {kText, 1, GL_ONE_MINUS_SRC_ALPHA}};
    for (const auto& q : quads) {
      if (!(other & q.bit)) continue;
      glUniform1i(p.quadMode, q.mode);
      if (q.mode == 1) {
        glUniform1i(p.quadTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(fontTexture)));
      }
      glBlendFunc(GL_SRC_ALPHA, q.dst);
      glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
      ++warmed_;
    }
    glEnable(GL_CULL_FACE);
  }
  warmedOther_[target] |= other;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glUseProgram(0);
  boundProgram_ = 0;
}

// ---- meshes ----------------------------------------------------------------------------------

bool Renderer::UploadMesh(const Mesh& mesh) {
  Mesh::Gpu& g = mesh.gpu();
  const uint32_t gen = GpuResources::Generation();
  if (g.generation != gen) g = Mesh::Gpu{};  // names from a context that is gone
  if (g.vao != 0 && g.version == mesh.version()) return true;
  if (g.vao == 0) {
    g.generation = gen;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  g.version = mesh.version();
  return true;
}

void Renderer::BindMesh(const Mesh& mesh) {
  const Mesh::Gpu& g = mesh.gpu();
  if (g.vao == 0 || g.version != mesh.version() || g.generation != GpuResources::Generation()) {
    UploadMesh(mesh);  // leaves the new vertex array bound
  } else {
    glBindVertexArray(g.vao);
  }
}

void Renderer::DrawDepth(const DrawItem& item) {
  const Programs& p = *programs_;
  const Mesh& mesh = *item.mesh;
  BindMesh(mesh);
  glUniformMatrix4fv(p.depthModel, 1, GL_FALSE, item.model.m);
  const SubMesh& sm = mesh.submeshes[static_cast<size_t>(item.submesh)];
  DrawTriangles(sm);
}

void Renderer::DrawSubmesh(const DrawItem& item, const Material& material) {
  const MeshProgram& p = UseMeshProgram(item.program, item.lights);
  const uint64_t warmed = (material.transparent() ? warmedBlended_ : warmedOpaque_)[passTarget_];
  if (!(warmed & (uint64_t{1} << item.program))) ++stats_.unwarmed;
  const Mesh& mesh = *item.mesh;
  BindMesh(mesh);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
  const Mat4 n = NormalMatrixOf(item.model);
  const float n3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, n3);
  glUniform4f(p.color, material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform3f(p.emissive, material.emissive.r, material.emissive.g, material.emissive.b);
  glUniform1f(p.specular, material.specular);
  const SubMesh& sm = mesh.submeshes[static_cast<size_t>(item.submesh)];
  DrawTriangles(sm);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(sm.indexCount / 3);
}

// ---- starfield -------------------------------------------------------------------------------

void Renderer::DrawStars(const Mat4& proj, const Mat4& view, const RenderSettings* settings, int height) {
  Mat4 rot = view;
  rot.at(0, 3) = rot.at(1, 3) = rot.at(2, 3) = 0;  // directions only: stars are infinitely far
  const Mat4 projRot = proj * rot;
  const int count = static_cast<int>(static_cast<float>(starCount_) * Clamp01(settings->starDensity));
  if (count <= 0) return;
  const Programs& p = *programs_;
  glUseProgram(p.stars);
  boundProgram_ = p.stars;
  glUniformMatrix4fv(p.starProjRot, 1, GL_FALSE, projRot.m);
  glUniform1f(p.starSizeScale, std::max(1.0f, static_cast<float>(height) / 720.0f));
  glUniform1f(p.starBrightness, settings->starBrightness);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindVertexArray(starVao_);
  glDrawArrays(GL_POINTS, 0, count);
  ++stats_.drawCalls;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// ---- particles and text ----------------------------------------------------------------------

void Renderer::DrawParticles(const Mat4& viewProj, Vec3 right, Vec3 up) {
  const Programs& p = *programs_;
  const Frustum frustum(viewProj);
  bool begun = false;
  for (int pass = 0; pass < 2; ++pass) {  // alpha-blended systems first, then additive glow
    for (const ParticleSystem* ps : RenderRegistry<ParticleSystem>::All()) {
      if (ps->additive != (pass == 1) || ps->particleCount() == 0) continue;
      // A system none of whose particles can be in view is not built (cheaper than its quads).
      Vec3 lo = ps->particle(0).position, hi = lo;
      for (int i = 1; i < ps->particleCount(); ++i) {
        const Vec3 q = ps->particle(i).position;
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
      }
      const float size = std::max(ps->startSize, ps->endSize);
      if (!frustum.SphereVisible((lo + hi) * 0.5f, (hi - lo).Length() * 0.5f + size)) {
        ++stats_.culled;
        continue;
      }
      dynVertices_.clear();
      // Room for the whole store at once: a system whose limit climbs does not grow it frame by frame.
      dynVertices_.reserve(static_cast<size_t>(ps->storeSize()) * 4 * 9);
      for (int i = 0; i < ps->particleCount(); ++i) {
        const Particle& part = ps->particle(i);
        const float h = ps->SizeOf(part) * 0.5f;
        PushQuad(dynVertices_, part.position, right * h, up * h, 0, 0, 1, 1, ps->ColorOf(part));
      }
      const int quads = ps->particleCount();
      if (!begun) {
        glUseProgram(p.quads);
        glUniformMatrix4fv(p.quadViewProj, 1, GL_FALSE, viewProj.m);
        glUniform1i(p.quadMode, 0);
        glBindVertexArray(dynVao_);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        begun = true;
      }
      EnsureQuadIndices(quadIbo_, quads, quadCapacity_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
      if (ps->additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVertices_.size() * sizeof(float)), dynVertices_.data(),
                   GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      stats_.particles += quads;
    }
  }
}

void Renderer::DrawTexts(const Mat4& viewProj, Vec3 right, Vec3 up) {
  if (RenderRegistry<TextMesh>::All().empty() || !ImGui::GetCurrentContext()) return;
  const ImTextureID tex = ImGui::GetIO().Fonts->TexID;
  if (!tex) return;  // the font texture is made with the first ImGui frame
  const Programs& p = *programs_;
  const Frustum frustum(viewProj);
  bool begun = false;
  for (const TextMesh* tm : RenderRegistry<TextMesh>::All()) {
    if (tm->text.empty() || tm->characterSize <= 0) continue;
    // A label out of view is not laid out: a generous sphere of its character size per letter.
    if (!frustum.SphereVisible(tm->transform()->position(), tm->characterSize * (static_cast<float>(tm->text.size()) + 1))) {
      ++stats_.culled;
      continue;
    }
    ImFont* font = Fonts::Get(tm->bold, 64);
    if (!font) continue;
    const float scale = tm->characterSize / font->FontSize;
    const Vec3 origin = tm->transform()->position();
    // Line widths first, for centring.
    const char* s = tm->text.c_str();
    const char* end = s + tm->text.size();
    int lines = 1;
    for (const char* c = s; c < end; ++c) lines += *c == '\n';
    dynVertices_.clear();
    float y = static_cast<float>(lines) * font->FontSize * 0.5f;  // top of the first line, in font pixels
    const char* lineStart = s;
    while (lineStart <= end) {
      const char* lineEnd = std::find(lineStart, end, '\n');
      float width = 0;
      for (const char* c = lineStart; c < lineEnd;) {
        unsigned int ch = 0;
        c += ImTextCharFromUtf8(&ch, c, lineEnd);
        if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(ch))) width += g->AdvanceX;
        if (ch == 0) break;
      }
      float x = -width * 0.5f;
      for (const char* c = lineStart; c < lineEnd;) {
        unsigned int ch = 0;
        c += ImTextCharFromUtf8(&ch, c, lineEnd);
        if (ch == 0) break;
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(ch));
        if (!g) continue;
        if (g->Visible) {
          const float cx = (x + (g->X0 + g->X1) * 0.5f) * scale, cy = (y - (g->Y0 + g->Y1) * 0.5f) * scale;
          const float hw = (g->X1 - g->X0) * 0.5f * scale, hh = (g->Y1 - g->Y0) * 0.5f * scale;
          PushQuad(dynVertices_, origin + right * cx + up * cy, right * hw, up * hh, g->U0, g->V0, g->U1, g->V1, tm->color);
        }
        x += g->AdvanceX;
      }
      y -= font->FontSize;
      if (lineEnd == end) break;
      lineStart = lineEnd + 1;
    }
    const int quads = static_cast<int>(dynVertices_.size() / (4 * kFloatsPerQuadVertex));
    if (quads == 0) continue;
    if (!begun) {
      glUseProgram(p.quads);
      glUniformMatrix4fv(p.quadViewProj, 1, GL_FALSE, viewProj.m);
      glUniform1i(p.quadMode, 1);
      glUniform1i(p.quadTex, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(tex)));
      glBindVertexArray(dynVao_);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      begun = true;
    }
    EnsureQuadIndices(quadIbo_, quads, quadCapacity_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVertices_.size() * sizeof(float)), dynVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.glyphs += quads;
  }
}

}  // namespace vx
