// The viewer's demo scene, made only from MeshBuilder primitives.
#include "DemoScene.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

namespace viewer {
using namespace vx;

namespace {

// Rotation whose forward (+z) points along `dir` (no roll).
Quat LookRotation(Vec3 dir) {
  // Unit length makes dir.y the sine of the elevation, which the asin below relies on.
  dir = dir.Normalized();
  const float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
  // The minus gives a downward direction a positive pitch: the sun's {0.35, -0.7, 0.6} yields
  // pitch about 45 and yaw about 30. The clamp keeps rounding error from pushing asin outside its
  // domain.
  const float pitch = -std::asin(Clamp(dir.y, -1, 1)) * kRad2Deg;
  return Quat::Euler(pitch, yaw, 0);
}

// Bobs and sways its object a little so every frame has moving geometry.
class Hover final : public Component {
 public:
  // Captured once in Start. Update offsets from this rather than from the current position, so the
  // bob never accumulates, but a position set elsewhere after Start is overwritten on the next
  // Update.
  Vec3 base;
  float phase = 0;
  void Start() override { base = transform()->position(); }
  void Update() override {
    const float t = Time::time() + phase;
    transform()->SetPosition(base + Vec3{0, 0.15f * std::sin(t * 1.7f), 0});
    // The sway repeats about every 5.7 seconds and the bob about every 3.7, so the two drift in
    // and out of step. This replaces the whole local rotation, including x and y.
    transform()->SetLocalEulerAngles({0, 0, 2.0f * std::sin(t * 1.1f)});
  }
};

class Spin final : public Component {
 public:
  // At 6 degrees per second a full turn takes 60 seconds; scaling by deltaTime keeps that rate the
  // same at any frame rate.
  float degreesPerSecond = 6;
  void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// The order of materials matters: the index given to each MeshBuilder primitive picks its entry
// here. The mesh is copied into shared storage, so the caller's builder result can be a temporary.
// The object is returned so that callers can add components.
GameObject* Model(const char* name, const Mesh& mesh, std::vector<Material> materials, Vec3 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(mesh), std::move(materials));
  return go;
}

Mesh BusMesh() {
  // These values are indices into the material list that BuildDemoScene passes for the bus;
  // reorder both together.
  enum { Paint, Trim, Glass, Tyre, Glow, Chrome };
  MeshBuilder b;
  b.Box({0, 1.15f, 0}, {5.0f, 1.5f, 2.0f}, Paint);                       // body
  b.Box({-0.2f, 2.0f, 0}, {4.2f, 0.25f, 1.7f}, Trim);                    // roof
  b.Box({0, 0.55f, 0}, {5.1f, 0.3f, 2.05f}, Trim);                       // skirt
  b.Cone({3.0f, 1.15f, 0}, 0.8f, 1.3f, Paint, Quat::Euler(0, 0, -90), 8);  // nose along +x
  b.Box({2.45f, 1.5f, 0}, {0.12f, 0.6f, 1.7f}, Glass);                   // windscreen
  // Five windows per side, at x = -1.9, -1.05, -0.2, 0.65 and 1.5. The body's side is at z = 1.0,
  // and panes centred at 1.01 stand 0.03 proud of it, so the faces do not coincide.
  for (int i = 0; i < 5; ++i)
    for (float side : {-1.0f, 1.0f})
      b.Box({-1.9f + 0.85f * static_cast<float>(i), 1.5f, side * 1.01f}, {0.6f, 0.45f, 0.04f}, Glass);
  // Centre height equals the tyre radius, so the wheels' lowest point is y = 0 in the bus's own
  // space. The 1.06 factor pushes each hub slightly outside its tyre.
  for (float x : {-1.6f, 1.5f})
    for (float z : {-1.0f, 1.0f}) {
      b.Cylinder({x, 0.45f, z}, 0.45f, 0.35f, Tyre, Quat::Euler(90, 0, 0), 10);
      b.Cylinder({x, 0.45f, z * 1.06f}, 0.22f, 0.3f, Chrome, Quat::Euler(90, 0, 0), 8);
    }
  b.Cylinder({-2.65f, 1.1f, 0.5f}, 0.3f, 0.4f, Chrome, Quat::Euler(0, 0, 90), 10);   // thrusters
  b.Cylinder({-2.65f, 1.1f, -0.5f}, 0.3f, 0.4f, Chrome, Quat::Euler(0, 0, 90), 10);
  // The glowing discs span x = -2.90 to -2.84 and the chrome ends at -2.85, so they overlap
  // slightly and show no gap.
  b.Cylinder({-2.87f, 1.1f, 0.5f}, 0.22f, 0.06f, Glow, Quat::Euler(0, 0, 90), 10);
  b.Cylinder({-2.87f, 1.1f, -0.5f}, 0.22f, 0.06f, Glow, Quat::Euler(0, 0, 90), 10);
  b.Box({2.55f, 0.8f, 0.75f}, {0.1f, 0.18f, 0.3f}, Glow);                  // headlights
  b.Box({2.55f, 0.8f, -0.75f}, {0.1f, 0.18f, 0.3f}, Glow);
  return b.Build();
}

}  // namespace

Camera* BuildDemoScene() {
  // Used for both the fog and the camera background, so distant geometry fades into the same
  // colour as the sky. Change it here, not in one of the two places.
  const RenderColor space = RenderColor::Hex(0x0A0F24);
  GameObject* settingsObject = GameObject::Create("RenderSettings");
  auto* settings = settingsObject->AddComponent<RenderSettings>();
  settings->ambientColor = RenderColor::Hex(0x39406A);
  settings->fogColor = space;
  settings->fogDensity = 0.014f;
  settings->starfield = true;
  settings->starDensity = 0.8f;

  // Sun: warm, from above and behind the camera.
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(LookRotation({0.35f, -0.7f, 0.6f}));
  sun->AddComponent<Light>(LightType::Directional, RenderColor::Hex(0xFFE6C4), 1.05f);

  // The six materials follow the enum in BusMesh: Paint, Trim, Glass, Tyre, Glow, Chrome. At y =
  // 0.3 the wheels rest 0.5 above the slab tops at -0.2, which leaves room for Hover's 0.15 dip.
  GameObject* bus = Model("Bus", BusMesh(),
                          {{RenderColor::Hex(0xF4B223), {}, 0.5f},
                           {RenderColor::Hex(0x2F3A66), {}, 0.3f},
                           {RenderColor::Hex(0x0D1A2A), RenderColor::Hex(0x56D6FF) * 0.85f, 0.9f},
                           {RenderColor::Hex(0x1B1B22), {}, 0.05f},
                           {RenderColor::Hex(0x000000), RenderColor::Hex(0xFF7A3C), 0},
                           {RenderColor::Hex(0xB8C0D8), {}, 1.0f}},
                          {0, 0.3f, 0});
  bus->AddComponent<Hover>();

  // Exhaust: hot blue-white to orange, fading.
  GameObject* exhaust = GameObject::Create("Exhaust", bus);
  exhaust->transform()->SetLocalPosition({-2.95f, 1.1f, 0});
  exhaust->transform()->SetRotation(LookRotation({-1, 0.05f, 0}));
  auto* ps = exhaust->AddComponent<ParticleSystem>();
  // 90 per second living 0.9 seconds settles at about 81 particles. Even with the opening burst of
  // 40 that stays under the cap of 200; recheck the cap when raising the rate or lifetime.
  ps->emissionRate = 90;
  ps->lifetime = 0.9f;
  ps->startSpeed = 4.5f;
  ps->coneAngle = 12;
  ps->startSize = 0.55f;
  ps->endSize = 0.1f;
  ps->startColor = {0.55f, 0.8f, 1.0f, 0.9f};
  ps->endColor = {1.0f, 0.35f, 0.1f, 0.0f};
  ps->maxParticles = 200;
  ps->burstOnStart = 40;

  GameObject* label = GameObject::Create("Label", bus);
  label->transform()->SetLocalPosition({0, 2.75f, 0});
  label->AddComponent<TextMesh>("SKYHOPPS 01", RenderColor::Hex(0xFFF2B0), 0.55f);

  // The road: dark slabs with glowing lane marks, receding into the fog.
  MeshBuilder road;
  // Twenty slabs centred from x = -32 to 120. Each is 7.8 long on a spacing of 8, leaving a 0.2
  // seam.
  for (int i = -4; i < 16; ++i) {
    const float x = static_cast<float>(i) * 8.0f;
    road.Box({x, -0.35f, 0}, {7.8f, 0.3f, 9.0f}, 0);
    // The slab's top is at y = -0.2. This mark spans -0.205 to -0.155, sunk a little so it neither
    // floats nor shares a face with the slab.
    road.Box({x, -0.18f, 0}, {3.0f, 0.05f, 0.18f}, 1);
    road.Box({x, -0.2f, 4.6f}, {7.8f, 0.12f, 0.25f}, 2);
    road.Box({x, -0.2f, -4.6f}, {7.8f, 0.12f, 0.25f}, 2);
  }
  Model("Road", road.Build(),
        {{RenderColor::Hex(0x262B45), {}, 0.2f},
         {RenderColor::Hex(0x000000), RenderColor::Hex(0xFFD15A) * 0.9f, 0},
         {RenderColor::Hex(0x000000), RenderColor::Hex(0xFF4FD8) * 0.8f, 0}},
        {0, 0, 0});

  // A ringed planet far off, a moon, a few rocks.
  MeshBuilder planet;
  planet.Sphere({0, 0, 0}, 16, 0, 22, 14);
  // The ring's inner edge is at 25 - 2.2 = 22.8, well clear of the sphere's radius of 16.
  planet.Torus({0, 0, 0}, 25, 2.2f, 1, Quat::Euler(18, 0, 12), 40, 6);
  GameObject* planetObject = Model("Planet", planet.Build(),
                                   {{RenderColor::Hex(0x3FA7C9), {}, 0.15f},
                                    {RenderColor::Hex(0xC9A0FF, 0.85f), RenderColor::Hex(0x3A1F5C) * 0.5f, 0.3f}},
                                   {70, 14, 75});
  planetObject->AddComponent<Spin>();
  MeshBuilder moon;
  moon.Sphere({0, 0, 0}, 3.5f, 0, 12, 8);
  Model("Moon", moon.Build(), {{RenderColor::Hex(0xD9C7B0), {}, 0.1f}}, {38, 22, 60});
  MeshBuilder rocks;
  rocks.Sphere({0, 0, 0}, 0.9f, 0, 6, 4).Sphere({3, 1.5f, -2}, 0.6f, 0, 5, 4).Sphere({-2.5f, -0.8f, 1.5f}, 0.5f, 0, 5, 3);
  Model("Rocks", rocks.Build(), {{RenderColor::Hex(0x8E7F74), {}, 0.05f}}, {9, 2.5f, -6});

  // Two coloured point lights: magenta behind the bus, cyan at its nose.
  GameObject* magenta = GameObject::Create("PointMagenta");
  // Both point lights sit at negative z, the side of the bus that the camera sees.
  magenta->transform()->SetPosition({-4.5f, 1.6f, -2.5f});
  magenta->AddComponent<Light>(LightType::Point, RenderColor::Hex(0xFF4FD8), 2.2f, 9.0f);
  GameObject* cyan = GameObject::Create("PointCyan");
  cyan->transform()->SetPosition({4.8f, 1.4f, -2.2f});
  cyan->AddComponent<Light>(LightType::Point, RenderColor::Hex(0x49E1FF), 2.0f, 8.0f);

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  const Vec3 eye{-6.5f, 4.2f, -9.5f};
  cameraObject->transform()->SetPosition(eye);
  // Target minus eye is {8.5, -3, 11.5}, so the camera looks down about 12 degrees with a yaw of
  // about 36.
  cameraObject->transform()->SetRotation(LookRotation(Vec3{2.0f, 1.2f, 2.0f} - eye));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->backgroundColor = space;
  // The planet is about 114 units from the eye, so it and the road's far end lie well inside this
  // distance.
  camera->farClipPlane = 600;
  return camera;
}

}  // namespace viewer
