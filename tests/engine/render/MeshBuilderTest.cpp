// MeshBuilder: counts of each primitive, unit normals, outward winding, bounds, and merging
// of materials and appended meshes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/render/MeshBuilder.h"

namespace vx {
namespace {

// Checks the geometry MeshBuilder produces, first one primitive at a time and then for meshes made
// of several parts. Each PrimitiveCase carries a build function with the triangle count and bounds
// it must give, and PrimitiveTest runs it once flat and once smooth. The merge tests look at how
// Build groups triangles into submeshes by material, and how Append transforms a finished mesh and
// shifts its material indices.
struct PrimitiveCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  size_t triangles;     // expected from the segment counts
  Vec3 boundsMin, boundsMax;
  // The point a face's outward normal points away from (the centre, or the torus tube centre).
  std::function<Vec3(Vec3)> inside;
};

// Serves the primitives that are built around the origin, whatever face is asked about.
Vec3 Centre(Vec3) { return {}; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, CountsNormalsWindingBounds) {
  const PrimitiveCase& c = GetParam();
  for (Shading shading : {Shading::Flat, Shading::Smooth}) {
    SCOPED_TRACE(shading == Shading::Flat ? "flat" : "smooth");
    MeshBuilder b;
    b.SetShading(shading);
    c.build(b);
    const Mesh m = b.Build();
    // Fatal on a mismatch, because the loops below index into the mesh by triangle.
    ASSERT_EQ(m.triangleCount(), c.triangles);
    // Flat shading gives every triangle three vertices of its own, since each must carry that
    // face's normal. Smooth shading may share vertices between neighbours, so there the same
    // number is only an upper limit.
    if (shading == Shading::Flat) EXPECT_EQ(m.vertices.size(), c.triangles * 3);
    else EXPECT_LE(m.vertices.size(), c.triangles * 3);
    for (const MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
    for (size_t t = 0; t < m.triangleCount(); ++t) {
      const Vec3 a = m.vertices[m.indices[t * 3]].position, bb = m.vertices[m.indices[t * 3 + 1]].position,
                 cc = m.vertices[m.indices[t * 3 + 2]].position;
      const Vec3 centroid = (a + bb + cc) / 3.0f;
      // The cross product of two edges gives the side the winding faces, and it must point away
      // from the inside point. The strict comparison also rejects triangles without area, whose
      // cross product is zero. For the torus the inside point depends on the centroid: faces
      // around the hole look towards the origin, so measuring from there would call them wrong.
      ASSERT_GT(Dot(Cross(bb - a, cc - a), centroid - c.inside(centroid)), 0) << "triangle " << t << " faces inward";
    }
    EXPECT_TRUE(NearlyEqual(m.bounds.min, c.boundsMin, 1e-3f)) << m.bounds.min.x << "," << m.bounds.min.y << "," << m.bounds.min.z;
    EXPECT_TRUE(NearlyEqual(m.bounds.max, c.boundsMax, 1e-3f)) << m.bounds.max.x << "," << m.bounds.max.y << "," << m.bounds.max.z;
    // Each case uses material 0 only, so one submesh has to cover all the indices.
    ASSERT_EQ(m.submeshes.size(), 1u);
    EXPECT_EQ(m.submeshes[0].indexCount, m.indices.size());
  }
}

// A torus around y with major radius 3: the tube centre nearest a point.
Vec3 TubeCentre(Vec3 p) { return Vec3{p.x, 0, p.z}.Normalized() * 3.0f; }

// Bounds follow from the sizes: a quarter turn about y swaps the box's x and z extents, so {2, 4,
// 6} reaches 3, 2 and 1, and the torus reaches 3 + 0.5 = 3.5 outwards. The segment counts 8, 12
// and 16 divide by four, so vertices can land on both axes and the round shapes reach their full
// radius; an odd count would fall short on one side. The last argument turns the case names into
// test names, which must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"box", [](MeshBuilder& b) { b.Box({}, {2, 4, 6}); }, 12, {-1, -2, -3}, {1, 2, 3}, Centre},
        PrimitiveCase{"rotated_box", [](MeshBuilder& b) { b.Box({}, {2, 4, 6}, 0, Quat::Euler(0, 90, 0)); }, 12,
                      {-3, -2, -1}, {3, 2, 1}, Centre},
        // 8 segments, 6 rings: the two pole rows keep one triangle per quad.
        PrimitiveCase{"sphere", [](MeshBuilder& b) { b.Sphere({}, 2, 0, 8, 6); }, 8 * (2 * 6 - 2), {-2, -2, -2}, {2, 2, 2},
                      Centre},
        // 12 segments: sides 2 per segment, each cap 1 per segment.
        PrimitiveCase{"cylinder", [](MeshBuilder& b) { b.Cylinder({}, 1, 4, 0, Quat::Identity(), 12); }, 12 * 4,
                      {-1, -2, -1}, {1, 2, 1}, Centre},
        PrimitiveCase{"lying_cylinder", [](MeshBuilder& b) { b.Cylinder({}, 1, 4, 0, Quat::Euler(0, 0, 90), 12); }, 12 * 4,
                      {-2, -1, -1}, {2, 1, 1}, Centre},
        PrimitiveCase{"cone", [](MeshBuilder& b) { b.Cone({}, 1, 2, 0, Quat::Identity(), 12); }, 12 * 2, {-1, -1, -1},
                      {1, 1, 1}, Centre},
        PrimitiveCase{"torus", [](MeshBuilder& b) { b.Torus({}, 3, 0.5f, 0, Quat::Identity(), 16, 8); }, 16 * 8 * 2,
                      {-3.5f, -0.5f, -3.5f}, {3.5f, 0.5f, 3.5f}, TubeCentre}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& p) { return std::string(p.param.name); });

TEST(MeshBuilderMerge, MaterialsBecomeOrderedSubmeshesCoveringAllIndices) {
  MeshBuilder b;
  // Materials arrive in the order 2, 0, 2, 1, so Build has to sort them and join two boxes that
  // were not added one after the other.
  b.Box({0, 0, 0}, {1, 1, 1}, 2).Sphere({5, 0, 0}, 1, 0, 6, 4).Box({-5, 0, 0}, {1, 1, 1}, 2).Cone({0, 5, 0}, 1, 1, 1, {}, 5);
  const size_t triangles = b.triangleCount();
  const Mesh m = b.Build();
  ASSERT_EQ(m.submeshes.size(), 3u);
  // Running start of the next submesh. With 36, 10 and 24 triangles the submeshes start at index
  // 0, 108 and 138 and end at 210, leaving no gap or overlap.
  uint32_t next = 0;
  const int expectedMaterial[3] = {0, 1, 2};
  const uint32_t expectedTriangles[3] = {6 * (2 * 4 - 2), 5 * 2, 2 * 12};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m.submeshes[i].materialIndex, expectedMaterial[i]);
    EXPECT_EQ(m.submeshes[i].firstIndex, next);
    EXPECT_EQ(m.submeshes[i].indexCount, expectedTriangles[i] * 3);
    next += m.submeshes[i].indexCount;
  }
  EXPECT_EQ(next, m.indices.size());
  EXPECT_EQ(m.triangleCount(), triangles);
  EXPECT_NEAR(m.bounds.min.x, -5.5f, 1e-3f);  // left box
  EXPECT_NEAR(m.bounds.min.y, -1, 1e-3f);     // sphere's pole
  EXPECT_NEAR(m.bounds.max.x, 6, 1e-3f);      // sphere's side
  EXPECT_NEAR(m.bounds.max.y, 5.5f, 1e-3f);   // cone tip
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

TEST(MeshBuilderMerge, AppendMovesScalesAndShiftsMaterials) {
  MeshBuilder part;
  part.Box({0, 0, 0}, {2, 2, 2}, 0).Box({0, 3, 0}, {1, 1, 1}, 1);
  const Mesh piece = part.Build();
  MeshBuilder whole;
  // Shifting by 3 turns the piece's materials 0 and 1 into 3 and 4; the second Append leaves them
  // alone, which gives four in all.
  whole.Append(piece, Mat4::TRS({10, 0, 0}, Quat::Identity(), {1, 2, 1}), 3);
  whole.Append(piece, Mat4::Identity());
  const Mesh m = whole.Build();
  std::set<int> materials;
  for (const SubMesh& s : m.submeshes) materials.insert(s.materialIndex);
  EXPECT_EQ(materials, (std::set<int>{0, 1, 3, 4}));
  EXPECT_EQ(m.triangleCount(), 2 * piece.triangleCount());
  // The small box tops out at 3.5, doubled to 7; x is 10 + 1 and z stays 1.
  EXPECT_TRUE(NearlyEqual(m.bounds.max, {11, 7, 1}, 1e-3f));  // top box scaled by 2 in y
  // The uneven scale changes the length of normals along y, so Append has to bring them back to
  // unit length.
  for (const MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace vx
