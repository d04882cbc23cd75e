// RouteLook: the three looks — 1 an asteroid highway, 2 a nebula canyon, 3 an orbital city
// ring — built from MeshBuilder primitives on one layout: 11 sectors of 667.6 units along +x,
// the destination at the start of sector 10.
#include "game/state/CatalogueFile.h"
#include "game/scenes/RouteLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimTracks.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderColor.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/RenderSettings.h"
#include "game/route/Bus.h"
#include "game/route/CameraFollow.h"
#include "game/route/GalaxyMachine.h"
#include "game/route/GotoRoom.h"
#include "game/route/Route.h"
#include "game/scenes/BusModels.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"

namespace game {
namespace {

using Color = vx::RenderColor;
using vx::Vec3;

struct Look {
  Color sky, fog, ambient, sun;
  float fogDensity;
  Color road, wallDefault, lineDefault;
  Color obstacle, obstacleGlow;
  Color decoA, decoB;
  Color galaxy;
};

const std::array<Look, 3> kLooks{{
    // 1: asteroid highway — grey-brown rocks on a dark road in open space.
    {Color::Hex(0x05070F), Color::Hex(0x0A0E1C), Color::Hex(0x3A4058), Color::Hex(0xFFE8C8), 0.0009f,
     Color::Hex(0x1A1D26), Color::Hex(0x203050), Color::Hex(0x40C0FF), Color::Hex(0x8A7560), Color::Hex(0x1A0E04),
     Color::Hex(0x6A5ACD), Color::Hex(0xC07040), Color::Hex(0x9FB8FF)},
    // 2: nebula canyon — violet haze, crystal spires.
    {Color::Hex(0x12061E), Color::Hex(0x2A0C3A), Color::Hex(0x4A3060), Color::Hex(0xFFC8F0), 0.0016f,
     Color::Hex(0x1E1228), Color::Hex(0x402060), Color::Hex(0xFF60D0), Color::Hex(0x60E0D0), Color::Hex(0x0C4038),
     Color::Hex(0xA040C0), Color::Hex(0x40A0C0), Color::Hex(0xFF90E0)},
    // 3: orbital city ring — steel deck, cargo blocks, a lit skyline.
    {Color::Hex(0x020810), Color::Hex(0x061420), Color::Hex(0x304458), Color::Hex(0xE0F0FF), 0.0011f,
     Color::Hex(0x262A30), Color::Hex(0x304860), Color::Hex(0xFFD040), Color::Hex(0xD06030), Color::Hex(0x301004),
     Color::Hex(0x4080C0), Color::Hex(0xE0E8F0), Color::Hex(0x80FFD0)},
}};

// Planet types: desert, ocean, jungle, rock, gas giant, city, ice, volcanic.
const std::array<std::pair<Color, Color>, 8> kPlanetColors{{
    {Color::Hex(0xD8A860), Color::Hex(0x301800)},
    {Color::Hex(0x2E70D0), Color::Hex(0x04102A)},
    {Color::Hex(0x3EA050), Color::Hex(0x041A08)},
    {Color::Hex(0x8C8478), Color::Hex(0x101010)},
    {Color::Hex(0xE0A070), Color::Hex(0x2A1206)},
    {Color::Hex(0x7080A0), Color::Hex(0x303C10)},
    {Color::Hex(0xD8F0FF), Color::Hex(0x102030)},
    {Color::Hex(0xB03018), Color::Hex(0x501000)},
}};

// The driving values, authored in data/tuning.json under "route"; these defaults otherwise.
// Top speed = maxForce / (swingMass x swingDrag + busMass x busDrag): 67.5 / 0.9 = 75 units/s,
// 37.5 lm/h, full force after 12 frames of throttle. The drag lets the bus come up to speed, and
// brake for a car, in a few seconds; what makes a hit cost time is the obstacles' faces. The
// normal times ask for a steady half throttle; the express times for a clean run near the top speed.
struct DrivingTuning {
  float maxForce = 67.5f, force = 6;
  float swingMass = 1, swingDrag = 0.45f, busMass = 1, busDrag = 0.45f;
  float jointLimit = 1.5f, jointStiffness = 300, jointDamping = 20;
  // The obstacles' faces: rough, so a bus pressed against a row scrapes along it slowly, and
  // springy, so a bus that runs into one is thrown back. A hit costs time, not only condition.
  float obstacleFriction = 10, obstacleRestitution = 0.8f;
  RowTuning rows;
};

DrivingTuning ReadDrivingTuning() {
  DrivingTuning t;
  // Checked at start with the other catalogues; a file broken since then only costs the tuning.
  const CatalogueFile cat(AuthoredDataFolder() / "tuning.json");
  if (!cat.ok()) {
    vx::Log::Warning(cat.Error(), "; the bus drives on its defaults");
    return t;
  }
  const nlohmann::json& doc = cat.Document();
  const auto route = doc.find("route");
  if (route == doc.end() || !route->is_object()) {
    vx::Log::Warning("tuning.json: no \"route\" section; the bus drives on its defaults");
    return t;
  }
  auto read = [&](const char* key, float& value) {
    // Only positive numbers: a zero mass or force would leave the bus unable to drive.
    if (auto v = route->find(key); v != route->end() && v->is_number() && v->get<double>() > 0) value = v->get<float>();
  };
  read("maxForce", t.maxForce);
  read("force", t.force);
  read("swingMass", t.swingMass);
  read("swingDrag", t.swingDrag);
  read("busMass", t.busMass);
  read("busDrag", t.busDrag);
  read("jointLimit", t.jointLimit);
  read("jointStiffness", t.jointStiffness);
  read("jointDamping", t.jointDamping);
  // The faces may be slick or dead (0), never negative.
  auto readMaterial = [&](const char* key, float& value, float most) {
    if (auto v = route->find(key); v != route->end() && v->is_number() && v->get<double>() >= 0)
      value = std::min(v->get<float>(), most);
  };
  readMaterial("obstacleFriction", t.obstacleFriction, 10);
  readMaterial("obstacleRestitution", t.obstacleRestitution, 1);
  read("rowSpacingStart", t.rows.spacingStart);
  read("rowSpacingEnd", t.rows.spacingEnd);
  read("laneWidthStart", t.rows.laneStart);
  read("laneWidthEnd", t.rows.laneEnd);
  read("laneShiftMin", t.rows.shiftMin);
  read("laneShiftMax", t.rows.shiftMax);
  // A lane the bus cannot pass would make the trip impossible: keep every lane wider than it.
  t.rows.laneStart = std::max(t.rows.laneStart, kBusWidth + 4);
  t.rows.laneEnd = std::max(t.rows.laneEnd, kBusWidth + 4);
  t.rows.shiftMax = std::max(t.rows.shiftMax, t.rows.shiftMin);
  return t;
}

std::shared_ptr<vx::Mesh> Share(const vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

vx::GameObject* MeshObject(const std::string& name, vx::GameObject* parent, Vec3 at, std::shared_ptr<vx::Mesh> mesh,
                           std::vector<vx::Material> mats) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<vx::MeshRenderer>(std::move(mesh), std::move(mats));
  return go;
}

constexpr int kStreetPieces = 4;
constexpr int kDecorPairs = 3;  // a sector's towers or cliffs, two to a mesh

// The street of one sector in pieces along the road: material 0 the deck, 1 the walls, 2 the
// lines. Each piece is one mesh shared by all sectors (one draw per material). The pieces are
// short so that each is lit by the two or three street lights near it: a lamp is paid for every
// pixel of an object it reaches, and a whole sector's deck is reached by four or five.
std::array<std::shared_ptr<vx::Mesh>, kStreetPieces> StreetMeshes(int routeType) {
  std::array<std::shared_ptr<vx::Mesh>, kStreetPieces> pieces;
  const float L = kRouteSectorLength / kStreetPieces, W = kRouteHalfWidth;
  const float wallH = routeType == 2 ? 10 : 5;
  for (int k = 0; k < kStreetPieces; ++k) {
    vx::MeshBuilder b;
    const float x0 = static_cast<float>(k) * L, mid = x0 + L / 2;
    b.Box({mid, -1, 0}, {L, 2, 2 * W + 8}, 0);
    b.Box({mid, wallH / 2 - 1, W + 2}, {L, wallH, 2}, 1);
    b.Box({mid, wallH / 2 - 1, -W - 2}, {L, wallH, 2}, 1);
    // Centre dashes every 40 along the whole sector; a piece draws those that start in it.
    for (float x = 10; x < kRouteSectorLength; x += 40)
      if (x >= x0 && x < x0 + L) b.Box({x, 0.05f, 0}, {18, 0.2f, 0.8f}, 2);
    b.Box({mid, 0.05f, W - 1}, {L, 0.2f, 0.6f}, 2);
    b.Box({mid, 0.05f, -W + 1}, {L, 0.2f, 0.6f}, 2);
    b.Box({mid, wallH - 0.8f, W + 2}, {L, 0.5f, 2.2f}, 2);  // glowing wall tops
    b.Box({mid, wallH - 0.8f, -W - 2}, {L, 0.5f, 2.2f}, 2);
    // The ring's girders overhead: high above the trailing camera (at 25), so one passing
    // between the camera and the bus leaves the top of the picture instead of hiding the bus.
    if (routeType == 3)
      for (float x = 60; x < kRouteSectorLength; x += 120)
        if (x >= x0 && x < x0 + L) b.Box({x, 42, 0}, {3, 2, 2 * W + 8}, 1);
    pieces[static_cast<size_t>(k)] = Share(b);
  }
  return pieces;
}

struct ObstacleKit {
  std::shared_ptr<vx::Mesh> mesh;
  vx::ColliderShape shape;
  float halfZ = 0;  // half the collider's extent across the road
  float halfX = 0;  // and along it: the row's obstacles line up their fronts, leaving no pockets
};

ObstacleKit ObstacleFor(int routeType, int variant) {
  vx::MeshBuilder b;
  ObstacleKit k;
  if (routeType == 1) {  // a lumpy asteroid
    const float r = 3.5f + static_cast<float>(variant) * 1.2f;
    b.Sphere({0, r, 0}, r, 0, 7, 5);
    b.Sphere({r * 0.5f, r * 1.3f, r * 0.3f}, r * 0.55f, 0, 6, 4);
    k.shape.kind = vx::ColliderShape::Kind::Sphere;
    k.shape.center = {0, r, 0};
    k.shape.radius = r;
    k.halfZ = k.halfX = r;
  } else if (routeType == 2) {  // a crystal spire
    const float r = 3.0f + static_cast<float>(variant);
    b.Cone({0, 7, 0}, r, 14, 0, vx::Quat::Identity(), 5);
    b.Cone({r * 0.7f, 4, 0.5f}, r * 0.5f, 8, 0, vx::Quat::Euler(0, 0, -15), 5);
    k.shape.kind = vx::ColliderShape::Kind::Box;
    k.shape.center = {0, 6, 0};
    k.shape.size = {r * 1.6f, 12, r * 1.6f};
    k.halfZ = r;  // the cone's foot, a little wider than its collider
    k.halfX = r * 0.8f;
  } else {  // a cargo block with a warning stripe
    const float w = 6 + static_cast<float>(variant) * 2;
    b.Box({0, 3, 0}, {w, 6, w * 0.8f}, 0);
    b.Box({0, 4.6f, 0}, {w * 1.02f, 0.6f, w * 0.82f}, 1);  // a glowing band round the block
    k.shape.kind = vx::ColliderShape::Kind::Box;
    k.shape.center = {0, 3, 0};
    k.shape.size = {w, 6, w * 0.8f};
    k.halfZ = w * 0.4f;
    k.halfX = w / 2;
  }
  k.mesh = Share(b);
  return k;
}

void AddCollider(vx::GameObject* go, const vx::ColliderShape& s, float friction, float restitution) {
  vx::Collider* collider = nullptr;
  if (s.kind == vx::ColliderShape::Kind::Sphere) {
    auto* c = go->AddComponent<vx::SphereCollider>();
    c->center = s.center;
    c->radius = s.radius;
    collider = c;
  } else {
    auto* c = go->AddComponent<vx::BoxCollider>();
    c->center = s.center;
    c->size = s.size;
    collider = c;
  }
  collider->friction = friction;
  collider->restitution = restitution;
}

std::shared_ptr<vx::Mesh> UnitSphere() {
  vx::MeshBuilder b;
  b.Sphere({0, 0, 0}, 1, 0, 28, 18);
  return Share(b);
}

void BuildSector(int i, const Look& look, const std::array<std::shared_ptr<vx::Mesh>, kStreetPieces>& street,
                 const std::array<ObstacleKit, 3>& kits, const std::vector<ObstacleRow>& rows, unsigned seed,
                 const DrivingTuning& tuning, vx::GameObject* parent) {
  const float x0 = static_cast<float>(i) * kRouteSectorLength;
  vx::GameObject* sector = vx::GameObject::Create("Sector" + std::to_string(i), parent);
  sector->transform()->SetLocalPosition({x0, 0, 0});
  vx::GameObject::Create("StartMarker", sector);  // first child: where a trip from here starts

  for (const std::shared_ptr<vx::Mesh>& piece : street) {
    vx::GameObject* s = MeshObject("Street", sector, {0, 0, 0}, piece,
                                   {{look.road, Color::Clear(), 0.35f}, {look.wallDefault, Color::Clear(), 0.2f},
                                    {look.lineDefault, look.lineDefault * 0.8f, 0.1f}});
    s->SetTag("street");
  }
  // The walls stop the bus without counting as a hit.
  for (float side : {1.0f, -1.0f}) {
    vx::GameObject* wall = vx::GameObject::Create(side > 0 ? "WallLeft" : "WallRight", sector);
    auto* c = wall->AddComponent<vx::BoxCollider>();
    c->center = {kRouteSectorLength / 2, 10, side * (kRouteHalfWidth + 2)};
    c->size = {kRouteSectorLength, 40, 2};
  }
  // Obstacles: the trip's rows in this sector; each fills the road but its lane.
  std::mt19937 rng(seed ^ static_cast<unsigned>(i * 7919 + 17));
  std::uniform_real_distribution<float> jitterX(0, 2), spacing(0.3f, 3.0f);
  std::uniform_int_distribution<int> variant(0, 2);
  int count = 0;
  std::vector<vx::MeshRenderer*> obstacles;
  for (const ObstacleRow& row : rows) {
    if (row.x < x0 || row.x >= x0 + kRouteSectorLength) continue;
    const float rowX = row.x - x0;
    const float laneLo = row.laneZ - row.laneWidth / 2, laneHi = row.laneZ + row.laneWidth / 2;
    // Both sides are filled outwards from the lane's edges, so no obstacle ever reaches into the
    // lane; the outermost one may lean into the wall.
    for (float side : {-1.0f, 1.0f}) {
      const float edge = side < 0 ? laneLo : laneHi;
      float reach = 0;  // how far from the lane edge the side is filled
      while (edge + side * reach > -kRouteHalfWidth + 1 && edge + side * reach < kRouteHalfWidth - 1) {
        const ObstacleKit& kit = kits[static_cast<size_t>(variant(rng))];
        const float centre = edge + side * (reach + kit.halfZ);
        vx::GameObject* o = MeshObject("Obstacle" + std::to_string(count++), sector, {rowX + kit.halfX + jitterX(rng), 0, centre}, kit.mesh,
                                       {{look.obstacle, look.obstacleGlow, 0.2f}, {look.lineDefault, look.lineDefault * 0.9f, 0.1f}});
        o->SetTag("solidObjects");
        AddCollider(o, kit.shape, tuning.obstacleFriction, tuning.obstacleRestitution);
        obstacles.push_back(o->GetComponent<vx::MeshRenderer>());
        reach += 2 * kit.halfZ + spacing(rng);  // leftover gaps stay narrower than the bus
      }
    }
  }
  // The obstacles never move and share their materials: one mesh per sector draws them all.
  vx::StaticBatch::Combine(obstacles, sector, "ObstacleMeshes");
  // Two street lights per sector, coloured by the theme.
  for (int n = 0; n < 2; ++n) {
    vx::GameObject* l = vx::GameObject::Create("StreetLight" + std::to_string(n), sector);
    l->transform()->SetLocalPosition({static_cast<float>(n) * kRouteSectorLength / 2 + 160, 18, n == 0 ? 14.0f : -14.0f});
    l->AddComponent<vx::Light>(vx::LightType::Point, look.lineDefault, 2.2f, 260.0f);
    l->SetTag("ambientLights");
  }
}

void BuildDecorations(int routeType, const Look& look, vx::GameObject* parent) {
  const auto sphere = UnitSphere();
  std::mt19937 rng(static_cast<unsigned>(routeType * 77 + 1));
  std::uniform_real_distribution<float> jitter(-1, 1);
  const float total = kRouteSectorLength * kRouteSectorCount;
  int n = 0;
  for (float x = 300; x < total; x += 520, ++n) {
    const float side = (n % 2 == 0) ? 1.0f : -1.0f;
    const float r = 40 + 30 * (jitter(rng) + 1);
    vx::GameObject* p = MeshObject("Planet" + std::to_string(n), parent,
                                   {x + 80 * jitter(rng), 40 + 60 * jitter(rng), side * (260 + 120 * (jitter(rng) + 1))},
                                   sphere, {{n % 3 == 0 ? look.decoB : look.decoA, look.decoA * 0.25f, 0.3f}});
    p->transform()->SetLocalScale({r, r, r});
    p->SetTag("planets");
  }
  if (routeType == 3) {  // the city's towers on both sides of the deck
    // Six to a sector, their lit windows on the side that faces the deck (-z before the far
    // side's half turn); in pairs, one mesh each, so each pair is lit by the street lights
    // near it only (a lamp is paid for every pixel of an object it reaches).
    std::array<vx::MeshBuilder, kDecorPairs> towers;
    for (int k = 0; k < 2 * kDecorPairs; ++k) {
      const float h = 40 + 14 * static_cast<float>((k * 5) % 7);
      vx::MeshBuilder& pair = towers[static_cast<size_t>(k / 2)];
      pair.Box({static_cast<float>(k) * 110, h / 2 - 20, 0}, {30, h, 30}, 0);
      for (float y = 0; y < h - 10; y += 12) pair.Box({static_cast<float>(k) * 110, y - 14, -15.2f}, {24, 2, 0.5f}, 1);
    }
    for (vx::MeshBuilder& pair : towers) {
      auto mesh = Share(pair);
      for (int s = 0; s < kRouteSectorCount; ++s)
        for (float side : {1.0f, -1.0f})
          MeshObject("Towers", parent, {static_cast<float>(s) * kRouteSectorLength + 20, 0, side * 90}, mesh,
                     {{Color::Hex(0x1C2838), Color::Clear(), 0.4f}, {Color::Hex(0xFFE090), Color::Hex(0xFFC060), 0.1f}})
              ->transform()
              ->SetLocalEulerAngles({0, side > 0 ? 0.0f : 180.0f, 0});
    }
  }
  if (routeType == 2) {  // canyon cliffs beyond the walls
    // Few and apart: under a software rasteriser the cliffs' overdraw is what a frame costs.
    // In pairs, like the city's towers, for the street lights' sake.
    std::array<vx::MeshBuilder, kDecorPairs> cliffs;
    for (int k = 0; k < 2 * kDecorPairs; ++k) {
      const float h = 60 + 25 * static_cast<float>((k * 3) % 5);
      cliffs[static_cast<size_t>(k / 2)].Cone({static_cast<float>(k) * 111, h / 2 - 10, 0}, 38, h, 0, vx::Quat::Identity(), 6);
    }
    for (vx::MeshBuilder& pair : cliffs) {
      auto mesh = Share(pair);
      for (int s = 0; s < kRouteSectorCount; ++s)
        for (float side : {1.0f, -1.0f})
          MeshObject("Cliffs", parent, {static_cast<float>(s) * kRouteSectorLength, 0, side * 75}, mesh,
                     {{Color::Hex(0x3A2050), Color::Hex(0x200830), 0.2f}});
    }
  }
}

// The galaxy machine: a slowly turning spiral disc and two rings far ahead of the camera; the
// bus's speed state sets how fast they turn (0 reversing, 1 idle, 2 forward).
vx::GameObject* BuildGalaxyMachine(const Look& look, vx::GameObject* camera) {
  vx::GameObject* machineGo = vx::GameObject::Create("GalaxyMachine", camera);
  machineGo->transform()->SetLocalPosition({0, 120, 1400});
  auto* machine = machineGo->AddComponent<GalaxyMachine>();
  vx::MeshBuilder disc;
  disc.Sphere({0, 0, 0}, 40, 0, 16, 10);
  for (int arm = 0; arm < 4; ++arm)
    for (int k = 1; k < 14; ++k) {
      const float a = static_cast<float>(arm) * 1.5708f + static_cast<float>(k) * 0.35f;
      const float r = 30 + static_cast<float>(k) * 18;
      disc.Sphere({r * std::cos(a), 0, r * std::sin(a)}, 9 - static_cast<float>(k) * 0.4f, 1, 6, 4);
    }
  vx::MeshBuilder ring;
  ring.Torus({0, 0, 0}, 320, 4, 0, vx::Quat::Identity(), 48, 4);
  struct Part { const char* name; std::shared_ptr<vx::Mesh> mesh; Vec3 euler; float baseDegPerSec; };
  const std::array<Part, 3> parts{{{"Galaxy", Share(disc), {-70, 0, 0}, 8},
                                   {"RingA", Share(ring), {-60, 0, 10}, 14},
                                   {"RingB", Share(ring), {-80, 0, -20}, -10}}};
  for (const Part& p : parts) {
    vx::GameObject* holder = vx::GameObject::Create(std::string(p.name) + "Holder", machineGo);
    holder->transform()->SetLocalEulerAngles(p.euler);
    vx::GameObject* spin = MeshObject(p.name, holder, {0, 0, 0}, p.mesh,
                                      {{look.galaxy, look.galaxy * 0.9f, 0.0f}, {Color::White(), look.galaxy, 0.0f}});
    auto* animator = spin->AddComponent<vx::Animator>();
    // One looping turn per state; the speed state picks how fast it goes round.
    const std::array<std::pair<const char*, float>, 3> states{{{"normal", 1}, {"backwards", -1.5f}, {"forward", 3}}};
    for (const auto& [name, factor] : states) {
      const float period = 360 / std::fabs(p.baseDegPerSec * factor);
      const float sign = (p.baseDegPerSec * factor) > 0 ? 1.0f : -1.0f;
      auto clip = std::make_shared<vx::AnimationClip>(name, vx::WrapMode::Loop);
      clip->AddTrack("", vx::AnimTracks::LocalEuler(1), {{0, 0}, {period, sign * 360}});
      animator->AddState(name, clip);
    }
    animator->AddTransition("*", "backwards", {{vx::AnimatorCondition::Equals, "speed", 0}});
    animator->AddTransition("*", "normal", {{vx::AnimatorCondition::Equals, "speed", 1}});
    animator->AddTransition("*", "forward", {{vx::AnimatorCondition::Greater, "speed", 1}});
    animator->SetInteger("speed", 1);
    machine->anims.emplace_back(animator);
  }
  VX_REQUIRE_EACH(machine, anims);
  return machineGo;
}

// The driven body: no gravity, upright, kept at its height; the model hangs from its joint.
vx::GameObject* BuildSwing(const DrivingTuning& tuning, vx::GameObject*& cameraOut) {
  vx::GameObject* swing = vx::GameObject::Create("Swing");
  swing->SetTag("bus");
  swing->transform()->SetLocalPosition({0, Route::kSwingHeight, 0});
  auto* rb = swing->AddComponent<vx::Rigidbody>();
  rb->mass = tuning.swingMass;
  rb->drag = tuning.swingDrag;
  rb->useGravity = false;
  rb->constraints = vx::kFreezeRotation | vx::kFreezePositionY;
  swing->AddComponent<vx::SphereCollider>()->radius = 1;
  auto* bus = swing->AddComponent<Bus>();
  bus->maxForce = tuning.maxForce;
  bus->force = tuning.force;
  auto* joint = swing->AddComponent<vx::ConfigurableJoint>();
  joint->xMotion = vx::JointMotion::Limited;
  joint->zMotion = vx::JointMotion::Limited;
  joint->yMotion = vx::JointMotion::Free;  // both bodies keep their own height
  joint->linearLimit = tuning.jointLimit;
  joint->linearDrive = {tuning.jointStiffness, tuning.jointDamping};
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = vx::JointMotion::Free;

  vx::GameObject* cam = vx::GameObject::Create("Main Camera", swing);
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({-42, 10, 0});
  cam->transform()->SetLocalEulerAngles({12, 90, 0});
  auto* camera = cam->AddComponent<vx::Camera>();
  camera->fieldOfView = 60;
  camera->farClipPlane = 4000;
  cam->AddComponent<CameraFollow>()->distanceToBus = 42;
  cameraOut = cam;
  return swing;
}

}  // namespace

std::vector<ObstacleRow> LayObstacleRows(uint32_t seed, int firstSector, const RowTuning& t) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  const float startX = static_cast<float>(std::clamp(firstSector, 0, kRouteSectorCount - 1)) * kRouteSectorLength;
  const float endX = static_cast<float>(Route::kMaxLength) * kRouteSectorLength - kLastRowGap;
  std::vector<ObstacleRow> rows;
  float z = 0;
  for (float x = startX + kFirstRowX; x < endX;) {
    const float p = std::clamp((x - startX) / std::max(endX - startX, 1.0f), 0.0f, 1.0f);  // how far into the trip
    ObstacleRow row;
    row.x = x;
    row.laneWidth = t.laneStart + (t.laneEnd - t.laneStart) * p;
    // Every lane lies inside the road and a bounded step from the last one: always passable.
    const float limit = kRouteHalfWidth - row.laneWidth / 2 - 1;
    float dz = (t.shiftMin + (t.shiftMax - t.shiftMin) * unit(rng)) * (unit(rng) < 0.5f ? 1.0f : -1.0f);
    if (std::fabs(z + dz) > limit) dz = -dz;  // turn back before the wall
    z = std::clamp(z + dz, -limit, limit);
    row.laneZ = z;
    rows.push_back(row);
    x += t.spacingStart + (t.spacingEnd - t.spacingStart) * p;
  }
  return rows;
}

void RegisterRoutePrefabs() {
  for (int t = 0; t < kBusModelCount; ++t) {
    const std::string name = "BusModel" + std::to_string(t);
    if (vx::Prefabs::Has(name)) continue;  // a model template registered elsewhere wins
    vx::Prefabs::Register(name, [t](vx::GameObject& root) {
      vx::GameObject* model = BuildBusModel(t, root);
      model->transform()->SetLocalScale({3, 3, 3});  // the route's road is built for a big bus
    });
  }
  for (int p = 0; p < static_cast<int>(kPlanetColors.size()); ++p)
    vx::Prefabs::Register("RoutePlanet" + std::to_string(p), [p](vx::GameObject& root) {
      static std::shared_ptr<vx::Mesh> sphere = UnitSphere();
      const auto& [surface, glow] = kPlanetColors[static_cast<size_t>(p)];
      root.AddComponent<vx::MeshRenderer>(sphere, std::vector<vx::Material>{{surface, glow, 0.2f}});
      if (p == 4) {  // the gas giant wears a ring
        vx::MeshBuilder ring;
        ring.Torus({0, 0, 0}, 1.7f, 0.06f, 0, vx::Quat::Euler(14, 0, 20), 48, 4);
        MeshObject("Ring", &root, {0, 0, 0}, Share(ring), {{vx::RenderColor::Hex(0xE8C8A0, 0.85f), vx::RenderColor::Hex(0x302010), 0.2f}});
      }
    });
}

RouteWorld BuildRouteWorld(int routeType) {
  const int t = routeType < 1 || routeType > 3 ? 1 : routeType;
  const Look& look = kLooks[static_cast<size_t>(t - 1)];
  RouteWorld world;

  auto* settings = vx::GameObject::Create("RenderSettings")->AddComponent<vx::RenderSettings>();
  settings->ambientColor = look.ambient;
  settings->fogColor = look.fog;
  settings->fogDensity = look.fogDensity;
  settings->starfield = true;
  settings->starDensity = t == 2 ? 0.4f : 0.9f;
  vx::GameObject* sun = vx::GameObject::Create("Sun");
  sun->transform()->SetLocalEulerAngles({50, 60, 0});
  sun->AddComponent<vx::Light>(vx::LightType::Directional, look.sun, 0.9f);

  // The route object first: it starts before the trip monitor, so the bus stands at its start
  // point before the monitor takes its first distance reading.
  vx::GameObject* routeGo = vx::GameObject::Create("Route");
  routeGo->SetTag("route");
  auto* route = routeGo->AddComponent<Route>();
  for (int p = 0; p < static_cast<int>(kPlanetColors.size()); ++p) route->planets.push_back("RoutePlanet" + std::to_string(p));

  vx::GameObject* street = vx::GameObject::Create("Street");
  const auto streetMesh = StreetMeshes(t);
  const std::array<ObstacleKit, 3> kits{ObstacleFor(t, 0), ObstacleFor(t, 1), ObstacleFor(t, 2)};
  // The trip's own slalom: its seed is the game's next draw, so a seeded game lays it again.
  const DrivingTuning tuning = ReadDrivingTuning();
  const unsigned seed = static_cast<unsigned>(vx::Random::Range(0, 0x7fffffff));
  const Global* g = Global::inst.Get();
  const int firstSector = Route::kMaxLength - Route::LengthFor(g ? Route::TripDistance(*g) : 0);
  const std::vector<ObstacleRow> rows = LayObstacleRows(seed, firstSector, tuning.rows);
  for (const ObstacleRow& r : rows) world.rowX.push_back(r.x);
  vx::Log::Debug("Obstacle rows: ", rows.size(), " from seed ", seed);
  for (int i = 0; i < kRouteSectorCount; ++i) {
    BuildSector(i, look, streetMesh, kits, rows, seed, tuning, street);
    route->routeSectors.emplace_back(street->child(static_cast<size_t>(i)));
  }
  BuildDecorations(t, look, vx::GameObject::Create("Decorations"));

  const float destX = 10 * kRouteSectorLength;
  vx::GameObject* endPlanet = vx::GameObject::Create("EndPlanetPosition");
  endPlanet->SetTag("endPlanetPosition");
  endPlanet->transform()->SetLocalPosition({destX + 1300, 80, 0});

  // The destination: a glowing gate over the road, its trigger, and the point the monitor measures to.
  vx::GameObject* target = vx::GameObject::Create("Target");
  target->transform()->SetLocalPosition({destX, Route::kSwingHeight, 0});
  vx::MeshBuilder gate;
  gate.Torus({0, 0, 0}, kRouteHalfWidth + 4, 1.6f, 0, vx::Quat::Euler(0, 0, 90), 40, 6);
  MeshObject("Gate", target, {0, 0, 0}, Share(gate), {{look.lineDefault, look.lineDefault, 0.1f}});
  vx::GameObject* trigger = vx::GameObject::Create("Destination", target);
  auto* box = trigger->AddComponent<vx::BoxCollider>();
  box->isTrigger = true;
  box->size = {10, 60, 2 * kRouteHalfWidth + 8};
  trigger->AddComponent<GotoRoom>()->targetScene = "ControlRoom";

  vx::GameObject::Create("CamParent");
  vx::GameObject* camera = nullptr;
  route->busMass = tuning.busMass;
  route->busDrag = tuning.busDrag;
  world.swing = BuildSwing(tuning, camera);
  BuildGalaxyMachine(look, camera);
  world.target = target;
  VX_REQUIRE_EACH(route, routeSectors);
  return world;
}

}  // namespace game
