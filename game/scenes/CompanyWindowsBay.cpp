// CompanyWindowsBay: the garage bay's 3D turntable and the bus model templates it copies. Kept
// apart from the window layouts: the renderer's colour and the UI's colour are separate types.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderColor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/company/BusGarage.h"
#include "game/scenes/BusModels.h"
#include "game/scenes/CompanyWindows.h"

namespace game {
namespace {

using vx::GameObject;

std::shared_ptr<vx::Mesh> Shared(vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

vx::Material Mat(vx::RenderColor c, vx::RenderColor emissive = vx::RenderColor::Clear(), float specular = 0.25f) {
  vx::Material m;
  m.color = c;
  m.emissive = emissive;
  m.specular = specular;
  return m;
}

}  // namespace

void RegisterBusModelPrefabs() {
  for (int i = 0; i < kBusModelCount; ++i) {
    const std::string name = "BusModel" + std::to_string(i);
    if (!vx::Prefabs::Has(name)) vx::Prefabs::Register(name, [i](GameObject& root) { BuildBusModel(i, root); });
  }
}

BusGarage* BuildGarageBay(GameObject* roomRoot) {
  RegisterBusModelPrefabs();
  GameObject* bay = GameObject::Create("GarageBay", roomRoot);
  bay->transform()->SetLocalPosition(kTurntablePosition);

  // The fixed base with a glowing rim; the disc on top turns with the bus.
  vx::MeshBuilder base;
  base.Cylinder({0, 0.06f, 0}, 4.4f, 0.12f, 0, vx::Quat::Identity(), 40);  // covers the service pit
  base.Torus({0, 0.12f, 0}, 4.4f, 0.07f, 1, vx::Quat::Identity(), 48, 6);
  bay->AddComponent<vx::MeshRenderer>(
      Shared(base), std::vector<vx::Material>{Mat(vx::RenderColor::Hex(0x282E3E)),
                                              Mat(vx::RenderColor::Hex(0x28B4F0), vx::RenderColor::Hex(0x28BEFF))});

  GameObject* table = GameObject::Create("Turntable", bay);
  table->transform()->SetLocalPosition({0, 0.12f, 0});
  table->transform()->SetLocalEulerAngles({0, -35, 0});
  table->transform()->SetLocalScale({0.85f, 0.85f, 0.85f});  // the biggest bus fits the free part of the screen
  vx::MeshBuilder disc;
  disc.Cylinder({0, 0.05f, 0}, 4.8f, 0.1f, 0, vx::Quat::Identity(), 40);
  for (int i = 0; i < 8; ++i)  // spokes, so the turning reads even without a bus
    disc.Box({0, 0.105f, 0}, {9.2f, 0.01f, 0.12f}, 1, vx::Quat::Euler({0, 22.5f * static_cast<float>(i), 0}));
  auto* discMesh = GameObject::Create("Disc", table);
  discMesh->AddComponent<vx::MeshRenderer>(
      Shared(disc), std::vector<vx::Material>{Mat(vx::RenderColor::Hex(0x464E62), vx::RenderColor::Clear(), 0.6f),
                                              Mat(vx::RenderColor::Hex(0x5AC8FF), vx::RenderColor::Hex(0x145A82))});
  auto* garage = table->AddComponent<BusGarage>();
  garage->rotateSpeed = static_cast<float>(CompanyTuningValue("garage", "rotateSpeed", garage->rotateSpeed));

  // One warm key light in front: every point light is paid per pixel of the whole view, and the
  // room's directional light already gives the bus its far side.
  GameObject* lamp = GameObject::Create("GarageLight", bay);
  lamp->transform()->SetLocalPosition({-3.5f, 4.0f, -5.0f});
  lamp->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor{1.0f, 0.92f, 0.8f, 1}, 1.9f, 14.0f);
  return garage;
}

}  // namespace game
