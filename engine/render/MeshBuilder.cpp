// Primitive generation and merging. Winding is fixed per triangle against its vertex normals,
// so every primitive comes out front-facing from outside whatever order it was emitted in.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace vx {

// Shapes append to two shared lists, vertices_ and triangles_, and return the builder, so calls
// chain into one model. Methods that index their vertices by arithmetic first note where their
// block starts, then hand index triples or quads to AddTriangle, which drops degenerate ones and
// orients the rest by the vertex normals. Build works on a copy of the triangle list, sorts it by
// material and writes a Mesh with flat or smooth vertices, so more shapes can follow and Build can
// run again.
uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal) {
  vertices_.push_back({position, normal.Normalized()});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

// The three vertices must already be added, since their positions and normals decide the winding.
// For a (0,0,0), b (1,0,0), c (0,1,0) the cross product is (0,0,1): with normals along +z the
// order stays a, b, c, with normals along -z it becomes a, c, b.
void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, int material) {
  const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
  Vec3 face = Cross(pb - pa, pc - pa);
  if (face.Length() < 1e-10f) return;  // degenerate (e.g. at a pole)
  Vec3 avg = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
  if (Dot(face, avg) < 0) std::swap(b, c);
  triangles_.push_back({a, b, c, material});
}

// The corners must run around the outline, because the split follows the a-c diagonal. Each half
// is oriented and tested for zero area on its own, so a quad with two coinciding neighbours still
// yields one triangle.
void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int material) {
  AddTriangle(a, b, c, material);
  AddTriangle(a, c, d, material);
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size, int material, Quat rotation) {
  const Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes scaled to the half extents.
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float half[3] = {h.x, h.y, h.z};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      // The other two axes in cyclic order: axis 1 gives u = 2 and v = 0.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 n = axes[axis] * sign;
      Vec3 c = n * half[axis];
      Vec3 du = axes[u] * half[u], dv = axes[v] * half[v];
      Vec3 corners[4] = {c - du - dv, c + du - dv, c + du + dv, c - du + dv};
      uint32_t idx[4];
      // Corners are relative to the box centre, so they rotate before the centre is added. Each
      // face adds its own four vertices, 24 per box, which keeps the edges hard under smooth
      // shading too.
      for (int i = 0; i < 4; ++i) idx[i] = AddVertex(center + rotation * corners[i], rotation * n);
      AddQuad(idx[0], idx[1], idx[2], idx[3], material);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int material, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // Exact poles: sin(pi) is not 0 in float, which would leave sliver triangles at the bottom.
    const bool pole = r == 0 || r == rings;
    const float ring = pole ? 0.0f : std::sin(theta), y = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(theta));
    // The last column repeats the first one's position, so every row holds segments + 1 vertices
    // and the quads need no wrap-around.
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n{ring * std::cos(phi), y, ring * std::sin(phi)};
      AddVertex(center + n * radius, n);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // With 16 segments a row is 17 long, so r = 1, s = 2 gives base + 19, 20, 37 and 36: two
      // neighbours on this ring, then the two below them in reverse.
      uint32_t a = base + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      AddQuad(a, b, c, d, material);  // the pole rows drop their degenerate half
    }
  return *this;
}

namespace {
// Point i of a circle in the xz plane; with 16 segments, i = 4 is a quarter turn, at about (0, y,
// radius). Radius 1 makes it a direction, with y as its vertical part.
Vec3 Ring(float radius, int i, int segments, float y) {
  float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
  return {std::cos(phi) * radius, y, std::sin(phi) * radius};
}
}  // namespace

MeshBuilder& MeshBuilder::Cylinder(Vec3 center, float radius, float height, int material, Quat rotation,
                                   int segments) {
  segments = std::max(segments, 3);
  const float hy = height * 0.5f;
  auto put = [&](Vec3 p, Vec3 n) { return AddVertex(center + rotation * p, rotation * n); };
  const uint32_t side = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i <= segments; ++i) {
    Vec3 n = Ring(1, i, segments, 0);
    put(Ring(radius, i, segments, -hy), n);
    put(Ring(radius, i, segments, hy), n);
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    // Side vertices come in bottom, top pairs, so a and a + 1 are one vertical edge and a + 2 and
    // a + 3 the next.
    uint32_t a = side + 2 * i;
    AddQuad(a, a + 2, a + 3, a + 1, material);
  }
  // The caps repeat the rim positions with vertices of their own, because their normals point
  // along the axis while the side's point outwards.
  for (float sign : {-1.0f, 1.0f}) {
    Vec3 n{0, sign, 0};
    uint32_t mid = put({0, sign * hy, 0}, n);
    for (int i = 0; i <= segments; ++i) put(Ring(radius, i, segments, sign * hy), n);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) AddTriangle(mid, mid + 1 + i, mid + 2 + i, material);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cone(Vec3 center, float radius, float height, int material, Quat rotation,
                               int segments) {
  segments = std::max(segments, 3);
  const float hy = height * 0.5f;
  auto put = [&](Vec3 p, Vec3 n) { return AddVertex(center + rotation * p, rotation * n); };
  // Side normals lean up by the slope: for a cone, n ~ (cos, r/h, sin).
  const float lean = height > 0 ? radius / height : 0;
  // Each side has its own tip vertex, since the tip has no single normal that would suit all
  // sides.
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    int ii = static_cast<int>(i);
    Vec3 n0 = Ring(1, ii, segments, lean), n1 = Ring(1, ii + 1, segments, lean);
    // The sum of the two rim directions points to the middle of the side. At least three segments
    // keep them from being opposite, which would sum to zero.
    Vec3 nt = Ring(1, ii, segments, 0) + Ring(1, ii + 1, segments, 0);
    // The lean is added after normalizing, so the horizontal part has length 1 as in n0 and n1.
    nt = Vec3{nt.x, 0, nt.z}.Normalized() + Vec3{0, lean, 0};
    uint32_t a = put(Ring(radius, ii, segments, -hy), n0);
    uint32_t b = put(Ring(radius, ii + 1, segments, -hy), n1);
    uint32_t t = put({0, hy, 0}, nt);
    AddTriangle(a, b, t, material);
  }
  Vec3 down{0, -1, 0};
  uint32_t mid = put({0, -hy, 0}, down);
  for (int i = 0; i <= segments; ++i) put(Ring(radius, i, segments, -hy), down);
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) AddTriangle(mid, mid + 1 + i, mid + 2 + i, material);
  return *this;
}

MeshBuilder& MeshBuilder::Torus(Vec3 center, float majorRadius, float minorRadius, int material, Quat rotation,
                                int majorSegments, int minorSegments) {
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i <= majorSegments; ++i) {
    Vec3 dir = Ring(1, i, majorSegments, 0);
    for (int j = 0; j <= minorSegments; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(minorSegments);
      // Angle a turns around the tube: at 0 the point lies majorRadius + minorRadius from the
      // axis, at half a turn majorRadius - minorRadius.
      Vec3 n = dir * std::cos(a) + Vec3{0, std::sin(a), 0};
      Vec3 p = dir * majorRadius + n * minorRadius;
      AddVertex(center + rotation * p, rotation * n);
    }
  }
  const uint32_t row = static_cast<uint32_t>(minorSegments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(majorSegments); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(minorSegments); ++j) {
      // Each step along the ring advances by one row: with 8 minor segments, i = 2, j = 3 gives
      // base + 21, and its neighbour on the next tube circle is base + 30.
      uint32_t a = base + i * row + j;
      AddQuad(a, a + row, a + row + 1, a + 1, material);
    }
  return *this;
}

// The source's indices are shifted by the vertices already here. Winding is decided afresh from
// the transformed normals, so a mirroring transform does not turn the surface inside out.
MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Mat4& transform, int materialOffset) {
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const Mat4 inv = transform.Inverse();
  for (const MeshVertex& v : mesh.vertices) {
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    Vec3 n{inv.at(0, 0) * v.normal.x + inv.at(1, 0) * v.normal.y + inv.at(2, 0) * v.normal.z,
           inv.at(0, 1) * v.normal.x + inv.at(1, 1) * v.normal.y + inv.at(2, 1) * v.normal.z,
           inv.at(0, 2) * v.normal.x + inv.at(1, 2) * v.normal.y + inv.at(2, 2) * v.normal.z};
    AddVertex(transform.TransformPoint(v.position), n);
  }
  // Triangles are reached through the submeshes, so indices that no submesh covers are not copied.
  for (const SubMesh& sm : mesh.submeshes)
    for (uint32_t k = sm.firstIndex; k + 2 < sm.firstIndex + sm.indexCount && k + 2 < mesh.indices.size(); k += 3)
      AddTriangle(base + mesh.indices[k], base + mesh.indices[k + 1], base + mesh.indices[k + 2],
                  sm.materialIndex + materialOffset);
  return *this;
}

Mesh MeshBuilder::Build() const {
  std::vector<Triangle> tris = triangles_;
  // A stable sort keeps triangles of one material in the order they were added.
  std::stable_sort(tris.begin(), tris.end(), [](const Triangle& x, const Triangle& y) { return x.material < y.material; });
  Mesh mesh;
  if (shading_ == Shading::Flat) {
    mesh.vertices.reserve(tris.size() * 3);
    for (const Triangle& t : tris) {
      const Vec3 pa = vertices_[t.a].position, pb = vertices_[t.b].position, pc = vertices_[t.c].position;
      // AddTriangle has already settled the winding, so this cross product points to the side the
      // vertex normals chose.
      Vec3 n = Cross(pb - pa, pc - pa).Normalized();
      for (Vec3 p : {pa, pb, pc}) {
        mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
        mesh.vertices.push_back({p, n});
      }
    }
  } else {
    // Keep only the vertices some triangle uses, in first-use order.
    std::vector<uint32_t> remap(vertices_.size(), UINT32_MAX);
    for (const Triangle& t : tris)
      for (uint32_t i : {t.a, t.b, t.c}) {
        // UINT32_MAX marks a vertex not yet copied; later triangles reuse the index given at its
        // first use.
        if (remap[i] == UINT32_MAX) {
          remap[i] = static_cast<uint32_t>(mesh.vertices.size());
          mesh.vertices.push_back(vertices_[i]);
        }
        mesh.indices.push_back(remap[i]);
      }
  }
  // Equal materials are adjacent after the sort, so a change of material starts a new submesh.
  // Materials 0, 0, 2 give one run of 6 indices from 0 and one of 3 from index 6.
  for (size_t k = 0; k < tris.size(); ++k) {
    if (mesh.submeshes.empty() || mesh.submeshes.back().materialIndex != tris[k].material)
      mesh.submeshes.push_back({static_cast<uint32_t>(k * 3), 0, tris[k].material});
    mesh.submeshes.back().indexCount += 3;
  }
  mesh.RecalculateBounds();
  mesh.MarkChanged();
  return mesh;
}

}  // namespace vx
