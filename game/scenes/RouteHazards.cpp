// RouteHazards: the alien template and the alien zones of the route scenes.
#include "game/scenes/RouteHazards.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/ActionOnCollision.h"
#include "game/route/Alien.h"
#include "game/route/AlienPool.h"
#include "game/route/Blitzer.h"
#include "game/route/SpawnAlien.h"
#include "game/state/Global.h"

namespace game {
namespace {

using Color = vx::RenderColor;
using vx::Quat;
using vx::Vec3;

constexpr float kAlienBodyY = 2.5f;    // the alien's centre above the road: the bus's box reaches 6
constexpr float kAlienRadius = 1.6f;
constexpr float kAlienMass = 0.05f;  // light against the bus (1); with the push of 30 and this drag
                                       // it crosses at about 30 units/s
constexpr float kAlienDrag = 20;
constexpr float kDieStripZ = -kRouteHalfWidth + 2;
constexpr float kZoneWidth = 40;       // along the road: the spawn point's strip, and its "die" strip
constexpr float kVolumeHeight = 40;
constexpr int kAliensPerZone = 8;  // 3 s of life over the 0.4 s lock, and one to spare

std::shared_ptr<vx::Mesh> Share(const vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

// A trigger volume across the whole road, on an object at world x.
void RoadVolume(vx::GameObject* go, float depth) {
  auto* box = go->AddComponent<vx::BoxCollider>();
  box->isTrigger = true;
  box->size = {depth, kVolumeHeight, 2 * kRouteHalfWidth};
  box->center = {0, kVolumeHeight / 2 - 2, 0};
}

Quat LookAt(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float len = d.Length();
  constexpr float kDeg = 57.29578f;
  return Quat::Euler(-std::asin(d.y / len) * kDeg, std::atan2(d.x, d.z) * kDeg, 0);
}

void BuildZone(vx::GameObject* parent, const AlienZone& zone, int index, AlienPool* pool) {
  vx::GameObject* z = vx::GameObject::Create("AlienZone" + std::to_string(index), parent);
  z->transform()->SetPosition({zone.x, 0, 0});
  // The camera on its pole beyond the far wall, looking back along the crossing at the road.
  vx::GameObject* post = vx::GameObject::Create("AlienCamera", z);
  post->transform()->SetPosition({zone.x + 20, 0, -kRouteHalfWidth - 5});
  vx::MeshBuilder m;
  m.Cylinder({0, 3.5f, 0}, 0.35f, 7, 0);
  m.Box({0, 7.6f, 0}, {1.4f, 1.4f, 1.6f}, 1);
  m.Box({0, 7.6f, 0.9f}, {0.8f, 0.8f, 0.3f}, 2);
  post->AddComponent<vx::MeshRenderer>(Share(m), std::vector<vx::Material>{{Color::Hex(0x707880)},
                                                                           {Color::Hex(0x303438)},
                                                                           {Color::Hex(0x80FF80), Color::Hex(0x30A030)}});
  vx::GameObject* flash = vx::GameObject::Create("Flash", post);
  flash->transform()->SetLocalPosition({0, 7.6f, 1.2f});
  vx::MeshBuilder f;
  f.Sphere({0, 0, 0}, 1.1f, 0, 10, 6);
  flash->AddComponent<vx::MeshRenderer>(Share(f), std::vector<vx::Material>{{Color::White(), Color::White()}});
  flash->AddComponent<vx::Light>(vx::LightType::Point, Color::White(), 6, 45);
  vx::GameObject* camGo = vx::GameObject::Create("PhotoCamera", post);
  const Vec3 eye{zone.x + 45, 12, -kRouteHalfWidth + 3};
  camGo->transform()->SetPosition(eye);
  camGo->transform()->SetRotation(LookAt(eye, {zone.x - 5, 2, 4}));
  auto* cam = camGo->AddComponent<vx::Camera>();
  cam->fieldOfView = 50;
  cam->farClipPlane = 160;  // the crossing is 45 units off: a short view keeps the photo cheap
  cam->maxPointLights = 2;  // its flash and the nearest lamp: each light is paid per pixel
  cam->depth = -10;
  auto* blitzer = post->AddComponent<Blitzer>();
  blitzer->cam = cam;
  blitzer->effect = flash;
  blitzer->fee = zone.fee;  // no limit: this camera photographs aliens only

  // The spawn point, asleep until the bus comes; the aliens appear kDropHeight above it.
  vx::GameObject* spawnGo = vx::GameObject::Create("SpawnAlien", z);
  spawnGo->transform()->SetPosition({zone.x, kAlienBodyY - SpawnAlien::kDropHeight, kAlienSpawnZ});
  auto* spawn = spawnGo->AddComponent<SpawnAlien>();
  spawn->blitzer = blitzer;
  spawn->pool = pool;
  spawn->SetEnabled(false);
  // A pad at the road's edge marks where they come from.
  vx::MeshBuilder pad;
  pad.Cylinder({0, 0, 0}, 3, 0.3f, 0, Quat::Identity(), 20);
  pad.Torus({0, 0.2f, 0}, 3, 0.25f, 1, Quat::Identity(), 24, 4);
  vx::GameObject* padGo = vx::GameObject::Create("SpawnPad", z);
  padGo->transform()->SetPosition({zone.x, 0.05f, kAlienSpawnZ});
  padGo->AddComponent<vx::MeshRenderer>(Share(pad), std::vector<vx::Material>{{Color::Hex(0x283040)},
                                                                             {Color::Hex(0x60FF60), Color::Hex(0x40E040)}});

  // Aliens that made it across are gone at the far wall.
  vx::GameObject* die = vx::GameObject::Create("DieStrip", z);
  die->SetTag("die");
  die->transform()->SetPosition({zone.x, 0, kDieStripZ});
  auto* strip = die->AddComponent<vx::BoxCollider>();
  strip->isTrigger = true;
  strip->size = {kZoneWidth, kVolumeHeight, 4};
  strip->center = {0, kVolumeHeight / 2 - 2, 0};

  vx::Ref<SpawnAlien> ref(spawn);
  auto wake = [ref](bool on) {
    return [ref, on] {
      if (SpawnAlien* s = ref.Get()) s->SetEnabled(on);
    };
  };
  vx::GameObject* start = vx::GameObject::Create("ZoneStart", z);
  start->transform()->SetPosition({zone.x - kAlienZoneAhead, 0, 0});
  RoadVolume(start, 6);
  auto* onStart = start->AddComponent<ActionOnCollision>();
  onStart->otherTag = "busDirect";
  onStart->actionEvent.push_back(wake(true));
  vx::GameObject* end = vx::GameObject::Create("ZoneEnd", z);
  end->transform()->SetPosition({zone.x + kAlienZoneBehind, 0, 0});
  RoadVolume(end, 6);
  auto* onEnd = end->AddComponent<ActionOnCollision>();
  onEnd->otherTag = "busDirect";
  onEnd->actionEvent.push_back(wake(false));
}

}  // namespace

void RegisterAlienPrefab() {
  if (vx::Prefabs::Has(kAlienPrefab)) return;
  vx::Prefabs::Register(kAlienPrefab, [](vx::GameObject& root) {
    root.SetTag("alien");
    auto* rb = root.AddComponent<vx::Rigidbody>();
    rb->mass = kAlienMass;
    rb->drag = kAlienDrag;
    rb->useGravity = false;  // it hovers at the bus's height, as the bus does
    rb->constraints = vx::kFreezeRotation | vx::kFreezePositionY;
    root.AddComponent<vx::SphereCollider>()->radius = kAlienRadius;
    // A green blob on two stubby legs, with big eyes towards the coming bus (-x) and two
    // antennae with glowing tips.
    static const std::shared_ptr<vx::Mesh> mesh = [] {
      vx::MeshBuilder m;
      m.Sphere({0, 0, 0}, 1.5f, 0, 14, 9);
      m.Sphere({0, 1.3f, 0}, 1.1f, 0, 12, 8);
      for (float z : {-0.55f, 0.55f}) {
        m.Cylinder({0, -1.5f, z}, 0.3f, 1.0f, 0, Quat::Identity(), 8);
        m.Sphere({-0.85f, 1.6f, z}, 0.55f, 1, 12, 8);   // the eye
        m.Sphere({-1.32f, 1.6f, z}, 0.25f, 2, 8, 6);    // its pupil
        m.Cylinder({0, 2.8f, z * 1.2f}, 0.08f, 1.2f, 0, Quat::Euler(z > 0 ? 20.0f : -20.0f, 0, 0), 6);
        m.Sphere({0, 3.45f, z * 1.7f}, 0.25f, 3, 8, 6);  // the glowing tip
      }
      m.Box({-1.2f, 0.5f, 0}, {0.2f, 0.15f, 0.9f}, 2);  // the mouth
      return std::make_shared<vx::Mesh>(m.Build());
    }();
    vx::GameObject* model = vx::GameObject::Create("Model", &root);
    model->AddComponent<vx::MeshRenderer>(
        mesh, std::vector<vx::Material>{{vx::RenderColor::Hex(0x58E040), vx::RenderColor::Hex(0x184810), 0.5f},
                                        {vx::RenderColor::Hex(0xFFFFFF), vx::RenderColor::Hex(0x404040), 0.8f},
                                        {vx::RenderColor::Hex(0x101018)},
                                        {vx::RenderColor::Hex(0xFFF060), vx::RenderColor::Hex(0xFFD020)}});
    root.AddComponent<Alien>();
  });
}

std::vector<AlienZone> AlienZonesFor(int routeType, const RouteWorld& world) {
  // In the sectors every trip drives (the shortest starts at sector 7), far enough from its
  // start for the bus to be up to speed, and clear of the speed zones' signs and cameras.
  const float s7 = 7 * kRouteSectorLength, s8 = 8 * kRouteSectorLength;
  std::vector<AlienZone> zones;
  switch (routeType) {
    case 2:  // the canyon: two crossings
      zones = {{s7 + 560, 100}, {s8 + 120, 150}};
      break;
    case 3:  // the city ring: three, city fines
      zones = {{s7 + 560, 100}, {s8 + 120, 120}, {s8 + 560, 150}};
      break;
    default:  // the highway
      zones = {{s7 + 560, 80}, {s8 + 120, 100}, {s8 + 580, 120}};
      break;
  }
  // Between two obstacle rows, so the crossing is clear of them.
  for (AlienZone& z : zones)
    for (size_t k = 0; k + 1 < world.rowX.size(); ++k)
      if (world.rowX[k] <= z.x && z.x < world.rowX[k + 1]) {
        z.x = (world.rowX[k] + world.rowX[k + 1]) / 2;
        break;
      }
  return zones;
}

void BuildRouteHazards(int routeType, const RouteWorld& world) {
  const int t = routeType < 1 || routeType > 3 ? 1 : routeType;
  RegisterAlienPrefab();
  if (Global* g = Global::inst.Get(); g && g->alien.empty()) g->alien = kAlienPrefab;
  vx::GameObject* hazards = vx::GameObject::Create(kHazardsName);
  const std::vector<AlienZone> zones = AlienZonesFor(t, world);
  // Copies for every zone at once: a point drops at most one per 0.4 s and each lives 3 s.
  auto* pool = vx::GameObject::Create("AlienPool", hazards)->AddComponent<AlienPool>();
  pool->size = static_cast<int>(zones.size()) * kAliensPerZone;
  int i = 0;
  for (const AlienZone& zone : zones) BuildZone(hazards, zone, i++, pool);
}

}  // namespace game
