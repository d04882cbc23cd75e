// GameOverBackdrop: a quiet, slightly sad picture — the bus tilted and adrift, smoke rising
// from its engine, sparks now and then, warm red light from the nearby star.
#include "game/scenes/GameOverBackdrop.h"

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderColor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/frontend/HoverDrift.h"
#include "game/scenes/BusModels.h"

namespace game {
namespace {

// Shared by the fog and the camera's clear colour. Keep the two equal, or distant objects fade
// towards a different colour from the one behind them and show up as flat silhouettes.
constexpr vx::RenderColor kSpace = vx::RenderColor::Hex(0x060A1A);

void BuildSpace() {
  vx::GameObject* settingsGo = vx::GameObject::Create("RenderSettings");
  auto* settings = settingsGo->AddComponent<vx::RenderSettings>();
  settings->ambientColor = vx::RenderColor::Hex(0x3A3050);
  settings->fogColor = kSpace;
  settings->starfield = true;
  settings->starDensity = 0.7f;
  settings->starBrightness = 1.0f;

  // The key light comes from the red star on the left, a cool rim from behind on the right.
  vx::GameObject* sun = vx::GameObject::Create("Sun");
  // The yaws of 70 and -130 lie 200 degrees apart, so the two lights shine from nearly opposite
  // sides. Turning one without the other loses the lit edge.
  sun->transform()->SetLocalEulerAngles({25, 70, 0});
  sun->AddComponent<vx::Light>(vx::LightType::Directional, vx::RenderColor::Hex(0xFFB08A), 1.05f);
  vx::GameObject* rim = vx::GameObject::Create("RimLight");
  rim->transform()->SetLocalEulerAngles({10, -130, 0});
  rim->AddComponent<vx::Light>(vx::LightType::Directional, vx::RenderColor::Hex(0x5AC8FF), 0.45f);

  vx::GameObject* cam = vx::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // The positions in the other builders are composed for this viewpoint. They all have positive z,
  // so the wreck at z 2 is 16 units ahead and the planet at z 210 is 224 ahead. Moving the camera
  // or changing its field of view reframes them all.
  cam->transform()->SetLocalPosition({0, 1.5f, -14});
  cam->transform()->SetLocalEulerAngles({3, 0, 0});
  auto* camera = cam->AddComponent<vx::Camera>();
  camera->backgroundColor = kSpace;
  camera->fieldOfView = 50;
}

void BuildPlanet() {
  vx::MeshBuilder b;
  b.Sphere({0, 0, 0}, 26, 0, 28, 18);
  vx::GameObject* go = vx::GameObject::Create("RedDwarf");
  go->transform()->SetLocalPosition({64, 34, 210});
  go->AddComponent<vx::MeshRenderer>(std::make_shared<vx::Mesh>(b.Build()),
                                     std::vector<vx::Material>{{vx::RenderColor::Hex(0xA8483A), vx::RenderColor::Hex(0x1E0804), 0.1f}});
  auto* drift = go->AddComponent<HoverDrift>();
  drift->spinDegreesPerSecond = 2;
  // Without a bob only the spin is left, and at 2 degrees per second a full turn takes 180
  // seconds.
  drift->bobHeight = 0;
}

void BuildDebris() {
  struct Piece {
    vx::Vec3 at, size, euler;
    float spin;
  };
  // Every x is positive, which keeps the pieces on the wreck's side of the picture. A negative
  // spin turns a piece the other way.
  const Piece pieces[] = {
      {{2.6f, 2.8f, 4}, {0.5f, 0.12f, 0.8f}, {20, 10, 35}, 14},
      {{9.5f, 3.6f, 9}, {0.9f, 0.1f, 0.5f}, {-30, 40, 10}, -9},
      {{4.2f, -3.2f, 3}, {0.35f, 0.35f, 0.35f}, {45, 45, 0}, 20},
      {{11.0f, -1.5f, 12}, {0.6f, 0.08f, 0.6f}, {10, -20, 60}, 11},
  };
  // The index names each piece and staggers its motion: piece 2 gets a 7 second bob and phase 2.6,
  // so the pieces don't move in step. Inserting a row shifts the names and timing of those after
  // it, while appending leaves them alone.
  int n = 0;
  for (const Piece& p : pieces) {
    vx::MeshBuilder b;
    // The size is baked into the vertices, so each piece needs its own mesh and its transform
    // keeps its scale.
    b.Box({0, 0, 0}, p.size, 0);
    vx::GameObject* go = vx::GameObject::Create("Debris" + std::to_string(n));
    go->transform()->SetLocalPosition(p.at);
    go->transform()->SetLocalEulerAngles(p.euler);
    go->AddComponent<vx::MeshRenderer>(std::make_shared<vx::Mesh>(b.Build()),
                                       std::vector<vx::Material>{{vx::RenderColor::Hex(0x8A93A8), {}, 0.5f}});
    auto* drift = go->AddComponent<HoverDrift>();
    drift->spinDegreesPerSecond = p.spin;
    drift->bobHeight = 0.3f;
    drift->bobSeconds = 5.0f + static_cast<float>(n);
    drift->phase = static_cast<float>(n) * 1.3f;
    ++n;
  }
}

void BuildWreck(int busType) {
  // The drifting slot carries the tilt; the model sits in it unchanged.
  vx::GameObject* slot = vx::GameObject::Create("WreckedBus");
  slot->transform()->SetLocalPosition({5.4f, -1.2f, 2.0f});
  slot->transform()->SetLocalEulerAngles({-8, 215, -16});
  BuildBusModel(busType, *slot);
  auto* drift = slot->AddComponent<HoverDrift>();
  // Zero spin keeps the bus at the 215 degree yaw set above, so it only bobs.
  drift->spinDegreesPerSecond = 0;
  drift->bobHeight = 0.18f;
  drift->bobSeconds = 6;

  // Smoke from the engine at the back, rising and spreading.
  vx::GameObject* smoke = vx::GameObject::Create("Smoke");
  // Smoke, sparks and glow are children of the slot, so they follow its bob, and their offsets and
  // angles are measured in its tilted axes.
  smoke->transform()->SetParent(slot->transform(), false);
  smoke->transform()->SetLocalPosition({-2.6f, 1.5f, 0});
  smoke->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* ps = smoke->AddComponent<vx::ParticleSystem>();
  ps->emissionRate = 14;
  // At 14 particles a second living 3.2 seconds, about 45 are alive once the plume settles. The
  // burst supplies 30 at once, so the scene doesn't open on a nearly smokeless engine.
  ps->burstOnStart = 30;
  ps->lifetime = 3.2f;
  ps->startSpeed = 1.0f;
  ps->coneAngle = 25;
  ps->startSize = 0.6f;
  ps->endSize = 2.2f;
  ps->startColor = vx::RenderColor::Hex(0x6A6A78, 0.55f);
  // Zero alpha at the end lets each puff fade out instead of popping away at its largest size.
  ps->endColor = vx::RenderColor::Hex(0x2A2A36, 0.0f);
  ps->gravity = {0.3f, 0.15f, 0};
  ps->drag = 0.2f;
  // Additive blending would brighten what lies behind, and this dark grey has to cover it.
  ps->additive = false;

  // Sparks from the broken front.
  vx::GameObject* sparks = vx::GameObject::Create("Sparks");
  sparks->transform()->SetParent(slot->transform(), false);
  sparks->transform()->SetLocalPosition({2.8f, 1.4f, 0.9f});
  sparks->transform()->SetLocalEulerAngles({-60, 0, 0});
  auto* sp = sparks->AddComponent<vx::ParticleSystem>();
  sp->emissionRate = 9;
  sp->lifetime = 0.7f;
  sp->startSpeed = 3.5f;
  sp->coneAngle = 50;
  sp->startSize = 0.14f;
  sp->endSize = 0.03f;
  sp->startColor = vx::RenderColor::Hex(0xFFD27A);
  sp->endColor = vx::RenderColor::Hex(0xFF5A1E, 0.0f);
  // Over a 0.7 second life this pull changes the speed by 2.8, against a start speed of 3.5, so
  // sparks visibly arc before they die.
  sp->gravity = {0, -4, 0};

  // A warning-red glow on the hull.
  vx::GameObject* glow = vx::GameObject::Create("WreckGlow");
  glow->transform()->SetParent(slot->transform(), false);
  glow->transform()->SetLocalPosition({1.5f, 2.5f, 2.5f});
  glow->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor::Hex(0xFF4A3A), 1.6f, 9.0f);
}

}  // namespace

// The four builders share only the space colour and use none of each other's objects. Nothing
// checks for an existing backdrop, so a second call in the same scene would add a second camera,
// set of lights and wreck.
void BuildGameOverBackdrop(int busType) {
  BuildSpace();
  BuildPlanet();
  BuildDebris();
  BuildWreck(busType);
}

}  // namespace game
