// StaticBatch: group by material list, transform vertices into the parent's space (normals by the
// cofactor matrix, right under non-uniform scale), indices per material index in ascending order.
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace vx {
namespace {

// Compares position by position, so the same materials in another order form another group. The
// order matters because submeshes refer to materials by index and the merged renderer gets one
// list for the whole group.
bool SameMaterials(const std::vector<Material>& a, const std::vector<Material>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].color == b[i].color && a[i].emissive == b[i].emissive && a[i].specular == b[i].specular)) return false;
  return true;
}

// Multiplies by the cofactors of the upper-left 3x3, which is the inverse transpose times the
// determinant; normalising removes the extra length. Scaling x by 2 gives cofactors (1, 2, 2), so
// the normal (1, 1, 0) becomes (1, 2, 0), still perpendicular to the surface direction (1, -1, 0),
// now (2, -1, 0).
Vec3 NormalThrough(const Mat4& m, Vec3 n) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  const Vec3 out{(a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) * n.x + (a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2)) * n.y +
                     (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)) * n.z,
                 (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * n.x + (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * n.y +
                     (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * n.z,
                 (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * n.x + (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * n.y +
                     (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * n.z};
  const float l = out.Length();
  // A zero normal, or a matrix that flattens this one to zero, keeps the input instead of dividing
  // by zero.
  return l > 0 ? out * (1 / l) : n;
}

}  // namespace

int StaticBatch::Combine(const std::vector<MeshRenderer*>& renderers, GameObject* parent, const std::string& name) {
  if (!parent) return 0;
  const Mat4 toParent = parent->transform()->localToWorldMatrix().Inverse();
  std::vector<std::vector<MeshRenderer*>> groups;
  for (MeshRenderer* mr : renderers) {
    // Skipping disabled renderers also means that a second call with the same list does not merge
    // the originals again.
    if (!mr || !mr->enabled() || !mr->mesh || mr->mesh->indices.empty()) continue;
    bool opaque = true;
    for (const SubMesh& sm : mr->mesh->submeshes) opaque = opaque && !mr->MaterialFor(sm.materialIndex).transparent();
    if (!opaque) continue;  // transparent ones are sorted per object, back to front
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const auto& gr) { return SameMaterials(gr.front()->materials, mr->materials); });
    if (g == groups.end()) groups.push_back({mr});
    else g->push_back(mr);
  }
  int made = 0;
  for (const auto& group : groups) {
    auto merged = std::make_shared<Mesh>();
    std::map<int, std::vector<uint32_t>> byMaterial;  // ascending material index
    for (MeshRenderer* mr : group) {
      const Mesh& src = *mr->mesh;
      const Mat4 m = toParent * mr->transform()->localToWorldMatrix();
      // Must be read before this mesh's vertices go in: with 24 vertices already merged, its index
      // 3 becomes 27.
      const auto base = static_cast<uint32_t>(merged->vertices.size());
      for (const MeshVertex& v : src.vertices)
        merged->vertices.push_back({m.TransformPoint(v.position), NormalThrough(m, v.normal)});
      for (const SubMesh& sm : src.submeshes) {
        auto& out = byMaterial[sm.materialIndex];
        for (uint32_t i = sm.firstIndex; i < sm.firstIndex + sm.indexCount; ++i) out.push_back(base + src.indices[i]);
      }
    }
    // The submesh is recorded before its indices are appended, so the current size is its first
    // index. Lists of 36 and 12 indices give ranges starting at 0 and 36.
    for (auto& [material, indices] : byMaterial) {
      merged->submeshes.push_back({static_cast<uint32_t>(merged->indices.size()), static_cast<uint32_t>(indices.size()), material});
      merged->indices.insert(merged->indices.end(), indices.begin(), indices.end());
    }
    merged->RecalculateBounds();
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(merged, group.front()->materials);
    // The originals go off once their replacement exists, otherwise both would draw. A group of
    // one is replaced in the same way.
    for (MeshRenderer* mr : group) mr->SetEnabled(false);
    ++made;
  }
  return made;
}

}  // namespace vx
