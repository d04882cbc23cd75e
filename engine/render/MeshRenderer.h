// MeshRenderer: draws a shared Mesh at its object's transform, submesh i with materials[i]
// (a submesh whose index has no material uses the last one, or white when there is none).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace vx {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::vector<Material> mats) : mesh(std::move(m)), materials(std::move(mats)) {}

  std::shared_ptr<Mesh> mesh;
  std::vector<Material> materials;

  // The material of submesh material index `index`.
  const Material& MaterialFor(int index) const {
    static const Material kDefault;
    if (materials.empty()) return kDefault;
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) return materials.back();
    return materials[static_cast<size_t>(index)];
  }

  void OnEnable() override { RenderRegistry<MeshRenderer>::Add(this); }
  void OnDisable() override { RenderRegistry<MeshRenderer>::Remove(this); }
  ~MeshRenderer() override { RenderRegistry<MeshRenderer>::Remove(this); }  // also when ended without OnDisable
};

}  // namespace vx
