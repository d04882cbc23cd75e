// SpaceBackdrop: camera, lights, starfield, planets and buses of the intro and title screens.
#include "game/scenes/SpaceBackdrop.h"

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderColor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/frontend/HoverDrift.h"
#include "game/scenes/BusModels.h"

namespace game {
namespace {

// Builds the 3D space behind the intro and the title screen. Both public builders first call
// BuildSpace, which creates the render settings, the sun and the tagged main camera, and then
// place a ringed planet through Planet and fill empty objects with bus models. The intro hands its
// bus back to the caller to move, while the title screen leaves its buses to HoverDrift. This
// colour serves as both fog and camera background, so whatever fades into the fog merges with the
// sky.
constexpr vx::RenderColor kSpace = vx::RenderColor::Hex(0x060A1A);

void BuildSpace(vx::Vec3 cameraAt, vx::Vec3 cameraEuler) {
  vx::GameObject* settingsGo = vx::GameObject::Create("RenderSettings");
  auto* settings = settingsGo->AddComponent<vx::RenderSettings>();
  settings->ambientColor = vx::RenderColor::Hex(0x39406A);
  settings->fogColor = kSpace;
  settings->starfield = true;
  settings->starDensity = 0.8f;
  settings->starBrightness = 1.1f;

  vx::GameObject* sun = vx::GameObject::Create("Sun");
  sun->transform()->SetLocalEulerAngles({35, 40, 0});
  sun->AddComponent<vx::Light>(vx::LightType::Directional, vx::RenderColor::Hex(0xFFE6C4), 1.1f);

  vx::GameObject* cam = vx::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition(cameraAt);
  cam->transform()->SetLocalEulerAngles(cameraEuler);
  auto* camera = cam->AddComponent<vx::Camera>();
  camera->backgroundColor = kSpace;
  camera->fieldOfView = 50;
}

std::shared_ptr<vx::Mesh> SphereMesh(float radius, int segments, int rings) {
  vx::MeshBuilder b;
  b.Sphere({0, 0, 0}, radius, 0, segments, rings);
  return std::make_shared<vx::Mesh>(b.Build());
}

// Sphere and ring share one mesh, so they turn together as one object. The indices 0 and 1 given
// to the builder match the order of the two materials below. The ring scales with the planet:
// radius 18 gives 18 * 1.7 = 30.6 for the ring and 18 * 0.08 = 1.44 for its thickness.
vx::GameObject* Planet(const char* name, vx::Vec3 at, float radius, vx::RenderColor surface, vx::RenderColor glow, bool ring) {
  vx::MeshBuilder b;
  b.Sphere({0, 0, 0}, radius, 0, 24, 16);
  if (ring) b.Torus({0, 0, 0}, radius * 1.7f, radius * 0.08f, 1, vx::Quat::Euler(12, 0, 18), 40, 4);
  vx::GameObject* go = vx::GameObject::Create(name);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<vx::MeshRenderer>(std::make_shared<vx::Mesh>(b.Build()),
                                     std::vector<vx::Material>{{surface, glow, 0.15f},
                                                               {vx::RenderColor::Hex(0xC9A0FF, 0.8f),
                                                                vx::RenderColor::Hex(0x3A1F5C) * 0.6f, 0.3f}});
  auto* drift = go->AddComponent<HoverDrift>();
  drift->spinDegreesPerSecond = 3;
  // No bobbing, only the spin: at 3 degrees per second a full turn takes two minutes.
  drift->bobHeight = 0;
  return go;
}

}  // namespace

vx::GameObject* BuildIntroBackdrop() {
  BuildSpace({0, 2, -12}, {4, 0, 0});
  Planet("Planet", {34, -16, 80}, 18, vx::RenderColor::Hex(0x3FA7C9), vx::RenderColor::Hex(0x0B2A3A), true);
  vx::GameObject* moon = vx::GameObject::Create("Moon");
  moon->transform()->SetLocalPosition({-44, -14, 95});
  moon->AddComponent<vx::MeshRenderer>(SphereMesh(4, 14, 10),
                                       std::vector<vx::Material>{{vx::RenderColor::Hex(0xD9C7B0), {}, 0.1f}});
  vx::GameObject* bus = vx::GameObject::Create("IntroBus");
  BuildBusModel(0, *bus);
  return bus;
}

void BuildStartBackdrop() {
  BuildSpace({0, 3.5f, -16}, {6, 0, 0});
  Planet("GasGiant", {46, 6, 120}, 24, vx::RenderColor::Hex(0xE0894A), vx::RenderColor::Hex(0x2A1006), true);
  // The five buses on an arc in the lower right, the cheapest nearest to the camera.
  for (int i = 0; i < kBusModelCount; ++i) {
    vx::GameObject* slot = vx::GameObject::Create("ShowBus" + std::to_string(i));
    float f = static_cast<float>(i);
    // Each step moves a bus right, up and away from the camera at z -16: bus 0 stands at (7.5,
    // -1.8, 5) with a yaw of 200, bus 4 at (23.5, 4.2, 31) with 248.
    slot->transform()->SetLocalPosition({7.5f + f * 4.0f, -1.8f + f * 1.5f, 5.0f + f * 6.5f});
    slot->transform()->SetLocalEulerAngles({0, 200 + f * 12, 0});
    BuildBusModel(i, *slot);
    auto* drift = slot->AddComponent<HoverDrift>();
    drift->spinDegreesPerSecond = 0;
    drift->bobHeight = 0.25f;
    // Period and phase differ per bus, from 3.5 to 5.1 seconds and from 0 to 2.8, so the row does
    // not bob in step.
    drift->bobSeconds = 3.5f + 0.4f * f;
    drift->phase = f * 0.7f;
  }
}

}  // namespace game
