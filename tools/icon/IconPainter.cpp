// IconPainter: orthographic three-quarter view from front, right and above, a key light from the
// upper left, the badge and the bus composed in one supersampled buffer and box-filtered down.
#include "IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace tools {
namespace {

using vx::Vec3;

// Paints the badge into a buffer kSuper times the icon's size in each direction, then draws the
// mesh over it triangle by triangle and averages each kSuper×kSuper block into one output pixel.
// Vertices go from model to world space, where the light is applied, then to view space, where the
// framing is measured, and last to buffer pixels. The colour and depth buffers share one
// row-by-row index, and the badge has no depth, so the model covers it wherever they overlap.
constexpr int kSuper = 4;

// Straight alpha, not premultiplied. The default value is fully transparent.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The badge: a disc of night sky, lighter towards the top, with a thin rim.
Rgba Badge(float u, float v) {  // u, v in 0..1, v downwards
  // Distances are fractions of the icon's width. The rim, from 0.465 to 0.49, is 0.025 wide: 12.8
  // pixels at size 512 but only 0.4 at size 16, where just the supersampling keeps it visible.
  const float dx = u - 0.5f, dy = v - 0.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r > 0.49f) return {};
  if (r > 0.465f) return {0.34f, 0.84f, 1.0f, 1};  // the rim in the game's cyan highlight
  const float t = Clamp01(v);
  // Runs from (0.18, 0.22, 0.44) at the top to (0.08, 0.10, 0.22) at the bottom.
  return {0.08f + 0.10f * (1 - t), 0.10f + 0.12f * (1 - t), 0.22f + 0.22f * (1 - t), 1};
}

}  // namespace

std::vector<uint8_t> PaintIcon(const vx::MeshRenderer& renderer, int size) {
  // Memory grows with the square of this: size 512 gives 2048×2048 samples, 64 MiB of colour and
  // 16 MiB of depth.
  const int n = size * kSuper;
  std::vector<Rgba> colour(static_cast<size_t>(n) * static_cast<size_t>(n));
  std::vector<float> depth(colour.size(), std::numeric_limits<float>::infinity());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      colour[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
          Badge((static_cast<float>(x) + 0.5f) / static_cast<float>(n), (static_cast<float>(y) + 0.5f) / static_cast<float>(n));

  // The mesh must not be null; main checks that before the first call.
  const vx::Mesh& mesh = *renderer.mesh;
  const vx::Mat4 model = renderer.gameObject()->transform()->localToWorldMatrix();
  std::vector<Vec3> world(mesh.vertices.size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = model.TransformPoint(mesh.vertices[i].position);

  // The view: looking at the model's centre from front (+x), right (+z) and above.
  Vec3 lo = world.empty() ? Vec3{} : world[0], hi = lo;
  for (const Vec3& p : world) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const Vec3 centre = (lo + hi) * 0.5f;
  // Must not be parallel to the y axis, or the cross product for right would be zero.
  const Vec3 forward = Vec3{-1.0f, -0.55f, -1.25f}.Normalized();
  const Vec3 right = vx::Cross(forward, Vec3{0, 1, 0}).Normalized();
  const Vec3 up = vx::Cross(right, forward);
  const Vec3 light = Vec3{0.35f, 0.9f, 0.55f}.Normalized();

  std::vector<Vec3> view(world.size());
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (size_t i = 0; i < world.size(); ++i) {
    const Vec3 d = world[i] - centre;
    // x and y lie in the picture plane, and z grows away from the viewer, so a smaller z is
    // nearer.
    view[i] = {vx::Dot(d, right), vx::Dot(d, up), vx::Dot(d, forward)};
    minX = std::min(minX, view[i].x), maxX = std::max(maxX, view[i].x);
    minY = std::min(minY, view[i].y), maxY = std::max(maxY, view[i].y);
  }
  // The bus fills 78 % of the badge's width, centred, a little below the middle.
  const float scale = 0.78f * static_cast<float>(n) / std::max(maxX - minX, (maxY - minY) * 1.2f);
  const float offX = static_cast<float>(n) * 0.5f - (minX + maxX) * 0.5f * scale;
  // Buffer rows run downwards while view y points up, so the middle is added here and v.y
  // subtracted in screen(). The view's middle lands at 0.54 n.
  const float offY = static_cast<float>(n) * 0.54f + (minY + maxY) * 0.5f * scale;
  auto screen = [&](const Vec3& v) { return Vec3{offX + v.x * scale, offY - v.y * scale, v.z}; };

  for (const vx::SubMesh& sub : mesh.submeshes) {
    const vx::Material& mat = renderer.MaterialFor(sub.materialIndex);
    // Steps through whole triangles only; with indexCount 7 the seventh index is ignored.
    for (uint32_t t = sub.firstIndex; t + 2 < sub.firstIndex + sub.indexCount; t += 3) {
      const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
      // One normal per triangle gives the flat shading. The vertex order decides its direction,
      // and so which side is culled below.
      const Vec3 normal = vx::Cross(world[ib] - world[ia], world[ic] - world[ia]).Normalized();
      if (vx::Dot(normal, forward) > 0) continue;  // faces away
      // A face turned away from the light keeps 0.38, and one facing it squarely reaches 1.0.
      // Emissive colour is added afterwards, so it does not darken in shade.
      const float lit = 0.38f + 0.62f * std::max(0.0f, vx::Dot(normal, light));
      const Rgba c{Clamp01(mat.color.r * lit + mat.emissive.r), Clamp01(mat.color.g * lit + mat.emissive.g),
                   Clamp01(mat.color.b * lit + mat.emissive.b), 1};
      const Vec3 a = screen(view[ia]), b = screen(view[ib]), d = screen(view[ic]);
      const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
      // A triangle seen edge-on covers nothing, and its area is the divisor of the weights below.
      if (std::fabs(area) < 1e-6f) continue;
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
      const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
      const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
          // Each weight is the share of the area opposite its corner. Dividing by the signed area
          // makes the weights positive inside for either winding on screen.
          const float w0 = ((b.x - px) * (d.y - py) - (b.y - py) * (d.x - px)) / area;
          const float w1 = ((d.x - px) * (a.y - py) - (d.y - py) * (a.x - px)) / area;
          const float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          // Plain linear interpolation is exact here because the projection has no perspective.
          const float z = w0 * a.z + w1 * b.z + w2 * d.z;
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x);
          // On equal depth the triangle drawn first stays.
          if (z >= depth[at]) continue;
          depth[at] = z;
          colour[at] = c;
        }
    }
  }

  // Box filter kSuper×kSuper, colours weighted by alpha so the badge's edge stays clean.
  std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgba sum;
      for (int sy = 0; sy < kSuper; ++sy)
        for (int sx = 0; sx < kSuper; ++sx) {
          const Rgba& c = colour[static_cast<size_t>(y * kSuper + sy) * static_cast<size_t>(n) +
                                 static_cast<size_t>(x * kSuper + sx)];
          sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
        }
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      // Transparent samples count here but not in the colour. With 4 of 16 samples opaque, alpha
      // is 0.25, stored as 64, while the colour is the average of those 4 alone.
      const float alpha = sum.a / (kSuper * kSuper);
      auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
      out[at + 0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
      out[at + 1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
      out[at + 2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
      out[at + 3] = byte(alpha);
    }
  return out;
}

}  // namespace tools
