// Static batching: objects sharing materials become one mesh in the parent's space; objects with
// other materials get their own; transparent ones and switched-off ones are left alone.
#include "engine/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace vx {
namespace {

// Puts six renderers that share one two-material mesh under a parent moved off the origin, hands
// them to StaticBatch::Combine and inspects the meshes it adds as children named "Merged". The
// material list decides the group, so three rock boxes become one mesh and the single green box
// gets its own. The glass box and the disabled one must stay out of both.
TEST(StaticBatch, MergesPerMaterialListIntoTheParentsSpace) {
  Runtime runtime;
  MeshBuilder b;
  b.Box({}, {2, 2, 2}, 0);
  // A second material index gives the mesh two submeshes. This small box spans y 1.5 to 2.5, which
  // sets the top of the merged bounds.
  b.Box({0, 2, 0}, {1, 1, 1}, 1);
  auto box = std::make_shared<Mesh>(b.Build());
  const std::vector<Material> rock{{RenderColor{1, 0, 0, 1}, {}, 0.2f}, {RenderColor{0, 0, 1, 1}, {}, 0.1f}};
  const std::vector<Material> other{{RenderColor{0, 1, 0, 1}, {}, 0.2f}};
  const std::vector<Material> glass{{RenderColor{1, 1, 1, 0.5f}, {}, 0.2f}};

  GameObject* parent = GameObject::Create("Sector");
  parent->transform()->SetLocalPosition({100, 0, 0});
  std::vector<MeshRenderer*> list;
  auto add = [&](Vec3 at, const std::vector<Material>& mats, float scale = 1) {
    GameObject* go = GameObject::Create("Obstacle", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, scale});
    list.push_back(go->AddComponent<MeshRenderer>(box, mats));
    return list.back();
  };
  add({0, 0, 0}, rock);
  add({10, 0, 0}, rock, 2);
  add({20, 0, 5}, rock);
  MeshRenderer* green = add({0, 0, 10}, other);
  MeshRenderer* transparent = add({0, 0, 20}, glass);
  MeshRenderer* off = add({0, 0, 30}, rock);
  // Switched off before Combine runs: if it were merged, the rock mesh would have four boxes'
  // triangles and reach z 31.
  off->SetEnabled(false);

  EXPECT_EQ(StaticBatch::Combine(list, parent, "Merged"), 2);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(list[i]->enabled()) << i;
  EXPECT_TRUE(transparent->enabled());
  (void)green;

  std::vector<MeshRenderer*> merged;
  // Children come in creation order, so merged[0] is the rock group, whose first member leads the
  // list.
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->child(i)->name() == "Merged") merged.push_back(parent->child(i)->GetComponent<MeshRenderer>());
  ASSERT_EQ(merged.size(), 2u);
  const Mesh& rocks = *merged[0]->mesh;
  EXPECT_EQ(rocks.triangleCount(), 3 * box->triangleCount());
  ASSERT_EQ(rocks.submeshes.size(), 2u);
  EXPECT_EQ(rocks.submeshes[0].materialIndex, 0);
  EXPECT_EQ(rocks.submeshes[1].materialIndex, 1);
  EXPECT_EQ(rocks.submeshes[0].indexCount, 3 * box->submeshes[0].indexCount);
  EXPECT_EQ(merged[0]->materials.size(), rock.size());
  // In the parent's space: x from the first box's -1 to the third's 21, the scaled one reaching y = 2 * 2.5.
  EXPECT_NEAR(rocks.bounds.min.x, -1, 1e-4f);
  EXPECT_NEAR(rocks.bounds.max.x, 21, 1e-4f);
  EXPECT_NEAR(rocks.bounds.max.y, 5, 1e-4f);
  // The third box sits at z 5 with a half-size of 1, hence 6.
  EXPECT_NEAR(rocks.bounds.max.z, 6, 1e-4f);
  // The box scaled by 2 would show normals of length 2 if they were not normalised again.
  for (const MeshVertex& v : rocks.vertices) EXPECT_NEAR(v.normal.Length(), 1, 1e-4f);
  EXPECT_EQ(merged[1]->mesh->triangleCount(), box->triangleCount());
}

}  // namespace
}  // namespace vx
