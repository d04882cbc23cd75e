// RouteTraffic: car models and templates, and the traffic objects of each route scene.
#include "game/scenes/RouteTraffic.h"

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderColor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/Car.h"
#include "game/route/CarSpawnDummy.h"
#include "game/route/CarSpawner.h"
#include "game/route/DestroyExitTrigger.h"
#include "game/route/DestroyRandom.h"
#include "game/route/FollowAlongX.h"
#include "game/route/Route.h"

namespace game {
namespace {

using Color = vx::RenderColor;
using vx::Quat;
using vx::Vec3;

// The bus model is 15 long: a car's trigger reaches half of that beyond the car on each side,
// so the driven body (the model's middle) leaves it as the bus's tail clears the car's nose.
constexpr float kBusLength = 15;
constexpr float kTriggerY = Route::kSwingHeight;  // at the driven body's height, above all else
constexpr float kRoadSpan = 2 * kRouteHalfWidth + 10;

struct CarShape {
  const char* name;
  float length, width, height;
  Color paint, paintOncoming;
};

// Types 0-5 are cars and vans; 6 and up the long ones (truck, coach, tanker).
const std::array<CarShape, kCarTypeCount> kCars{{
    {"Saucer", 8, 4, 2.4f, Color::Hex(0xE04040), Color::Hex(0x40A0E0)},
    {"Hatch", 7, 3.8f, 2.8f, Color::Hex(0xF0C020), Color::Hex(0x20C080)},
    {"Van", 9, 4.2f, 3.6f, Color::Hex(0xE8E8F0), Color::Hex(0x8060C0)},
    {"Pickup", 9, 4, 2.8f, Color::Hex(0x50A030), Color::Hex(0xC06020)},
    {"Racer", 8.5f, 3.8f, 1.9f, Color::Hex(0xFF6010), Color::Hex(0x10D0F0)},
    {"Cab", 8, 4, 2.9f, Color::Hex(0xFFD000), Color::Hex(0xF04090)},
    {"Hauler", 14, 4.6f, 4.4f, Color::Hex(0x3060C0), Color::Hex(0xB03030)},
    {"Coach", 15, 4.6f, 4.2f, Color::Hex(0x30B0A0), Color::Hex(0xE09030)},
    {"Tanker", 14, 4.4f, 4, Color::Hex(0xC0C0C8), Color::Hex(0x606878)},
}};

std::shared_ptr<vx::Mesh> Share(const vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

// A car facing +x, standing on y = 0: material 0 paint, 1 glass, 2 trim, 3 head lights, 4 tail lights.
std::shared_ptr<vx::Mesh> CarMesh(int type) {
  const CarShape& c = kCars[static_cast<size_t>(type)];
  const float L = c.length, W = c.width, H = c.height;
  vx::MeshBuilder b;
  const float hover = 0.6f;
  // Hover pads instead of wheels.
  for (float sx : {-0.32f, 0.32f})
    for (float sz : {-0.38f, 0.38f}) b.Cylinder({sx * L, hover * 0.5f, sz * W}, 0.5f, hover, 2, Quat::Identity(), 8);
  switch (type) {
    case 0:  // a flying saucer of a car: a flat disc and a dome
      b.Cylinder({0, hover + 0.5f, 0}, W * 0.55f, 1.0f, 0, Quat::Identity(), 12);
      b.Box({0, hover + 0.5f, 0}, {L, 0.8f, W * 0.8f}, 0);
      b.Sphere({0, hover + 1.2f, 0}, W * 0.35f, 1, 10, 6);
      break;
    case 1:  // hatchback: a short body, the cabin reaching the tail
      b.Box({0, hover + 0.6f, 0}, {L, 1.2f, W}, 0);
      b.Box({-L * 0.1f, hover + 1.6f, 0}, {L * 0.6f, 1.0f, W * 0.9f}, 1);
      break;
    case 2:  // van: one tall box with a sloped nose
      b.Box({-L * 0.08f, hover + (H - hover) / 2, 0}, {L * 0.84f, H - hover, W}, 0);
      b.Box({L * 0.38f, hover + 0.8f, 0}, {L * 0.2f, 1.6f, W}, 0);
      b.Box({L * 0.3f, hover + 2.1f, 0}, {0.3f, 1.0f, W * 0.9f}, 1);
      break;
    case 3:  // pickup: cab in front, open bed behind
      b.Box({0, hover + 0.5f, 0}, {L, 1.0f, W}, 0);
      b.Box({L * 0.15f, hover + 1.5f, 0}, {L * 0.3f, 1.2f, W * 0.92f}, 1);
      b.Box({-L * 0.3f, hover + 1.3f, W * 0.46f}, {L * 0.38f, 0.6f, 0.2f}, 2);
      b.Box({-L * 0.3f, hover + 1.3f, -W * 0.46f}, {L * 0.38f, 0.6f, 0.2f}, 2);
      break;
    case 4:  // racer: low wedge with a wing
      b.Box({0, hover + 0.4f, 0}, {L, 0.8f, W}, 0);
      b.Box({-L * 0.05f, hover + 1.0f, 0}, {L * 0.35f, 0.5f, W * 0.7f}, 1);
      b.Box({-L * 0.46f, hover + 1.3f, 0}, {0.5f, 0.2f, W}, 2);
      b.Box({-L * 0.46f, hover + 0.9f, 0}, {0.3f, 0.8f, 0.3f}, 2);
      break;
    case 5:  // cab: a sedan with a sign on the roof
      b.Box({0, hover + 0.6f, 0}, {L, 1.2f, W}, 0);
      b.Box({0, hover + 1.7f, 0}, {L * 0.5f, 1.0f, W * 0.9f}, 1);
      b.Box({0, hover + 2.4f, 0}, {1.2f, 0.4f, 0.6f}, 3);
      break;
    case 6:  // hauler: a cab and a container
      b.Box({L * 0.38f, hover + 1.4f, 0}, {L * 0.22f, 2.8f, W}, 0);
      b.Box({L * 0.46f, hover + 2.0f, 0}, {0.3f, 1.2f, W * 0.9f}, 1);
      b.Box({-L * 0.12f, hover + (H - hover) / 2, 0}, {L * 0.74f, H - hover, W}, 2);
      break;
    case 7:  // coach: one long body with a window band
      b.Box({0, hover + (H - hover) / 2, 0}, {L, H - hover, W}, 0);
      b.Box({0, hover + (H - hover) * 0.7f, 0}, {L * 0.96f, 1.0f, W * 1.02f}, 1);
      break;
    default:  // tanker: a cab and a lying tank
      b.Box({L * 0.38f, hover + 1.4f, 0}, {L * 0.22f, 2.8f, W}, 0);
      b.Box({L * 0.46f, hover + 2.0f, 0}, {0.3f, 1.2f, W * 0.9f}, 1);
      b.Cylinder({-L * 0.12f, hover + (H - hover) / 2, 0}, (H - hover) / 2, L * 0.72f, 2, Quat::Euler(0, 0, 90), 12);
      break;
  }
  for (float sz : {-0.35f, 0.35f}) {
    b.Box({L / 2, hover + 0.6f, sz * W}, {0.2f, 0.35f, 0.7f}, 3);
    b.Box({-L / 2, hover + 0.6f, sz * W}, {0.2f, 0.35f, 0.7f}, 4);
  }
  return Share(b);
}

std::vector<vx::Material> CarMaterials(const CarShape& c, bool oncoming) {
  const Color paint = oncoming ? c.paintOncoming : c.paint;
  return {{paint, paint * 0.12f, 0.6f},
          {Color::Hex(0x203040), Color::Hex(0x102030), 0.9f},
          {Color::Hex(0x404450), Color::Clear(), 0.3f},
          {Color::Hex(0xFFF4D0), Color::Hex(0xFFF0C0), 0.1f},
          {Color::Hex(0xFF2020), Color::Hex(0xC01010), 0.1f}};
}

enum class Placing { Spawner, Parked };

// One car template. The root is what the spawner rotates (-90 about x, and 90 about z for the
// long types) or what a spawn point drops unrotated; the frame below undoes that rotation, so
// the model, its body and its trigger stand upright and along the road either way.
void BuildCar(vx::GameObject& root, int type, bool oncoming, Placing placing) {
  static std::array<std::shared_ptr<vx::Mesh>, kCarTypeCount> meshes;
  auto& mesh = meshes[static_cast<size_t>(type)];
  if (!mesh) mesh = CarMesh(type);
  const CarShape& c = kCars[static_cast<size_t>(type)];

  auto* rb = root.AddComponent<vx::Rigidbody>();
  rb->mass = 0.5f;  // light: rammed, the bus shoves it aside
  rb->drag = 2;
  rb->useGravity = false;  // cars hover; rammed, they slide and settle at their height
  rb->constraints = vx::kFreezeRotation | vx::kFreezePositionY;
  auto* agent = root.AddComponent<vx::NavMeshAgent>();
  agent->radius = c.width / 2;
  agent->height = c.height;
  agent->SetSpeed(25);
  auto* car = root.AddComponent<Car>();
  car->minSpeed = 20;
  car->opposit = oncoming;
  // Spawned cars drive at once; of the parked ones, every second type waits to pull out.
  car->drive = placing == Placing::Spawner || type % 2 == 1;

  vx::GameObject* frame = vx::GameObject::Create("Frame", &root);
  const Quat placed = placing == Placing::Spawner ? CarSpawner::RotationFor(type) : Quat::Identity();
  frame->transform()->SetLocalRotation(placed.Inverse() * Quat::Euler(0, oncoming ? 180.0f : 0.0f, 0));
  vx::GameObject* model = vx::GameObject::Create("Model", frame);
  model->AddComponent<vx::MeshRenderer>(mesh, CarMaterials(c, oncoming));
  // The solid body: the bus hitting it pays as for an obstacle.
  vx::GameObject* body = vx::GameObject::Create("Body", frame);
  body->SetTag("solidObjects");
  auto* box = body->AddComponent<vx::BoxCollider>();
  box->size = {c.length, c.height, c.width};
  box->center = {0, c.height / 2, 0};
  // The left-behind volume: across the whole road at the driven body's height.
  vx::GameObject* trig = vx::GameObject::Create("Trigger", frame);
  auto* volume = trig->AddComponent<vx::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {c.length + kBusLength, 4, kRoadSpan};
  volume->center = {0, kTriggerY, 0};
}

// Roadside scenery per look: beacons, crystal lamps, billboards. Material 0 body, 1 glow.
std::shared_ptr<vx::Mesh> PropMesh(int routeType) {
  vx::MeshBuilder b;
  if (routeType == 1) {
    b.Cylinder({0, 6, 0}, 0.6f, 12, 0, Quat::Identity(), 6);
    b.Sphere({0, 12.5f, 0}, 1.4f, 1, 8, 5);
  } else if (routeType == 2) {
    b.Cone({0, 5, 0}, 2.2f, 10, 0, Quat::Identity(), 5);
    b.Cone({0, 11, 0}, 1.2f, 4, 1, Quat::Identity(), 5);
  } else {
    b.Box({0, 7, 0}, {0.8f, 14, 0.8f}, 0);
    b.Box({0, 14, 0}, {12, 5, 0.6f}, 1, Quat::Euler(0, 90, 0));
  }
  return Share(b);
}

}  // namespace

int TrafficIntensityFor(int routeType) {
  switch (routeType) {
    case 2: return 3;   // the canyon: hazy, little traffic
    case 3: return 4;   // the city ring: its column is short, its spawn points many
    default: return 4;  // the highway
  }
}

void RegisterTrafficPrefabs() {
  for (int t = 0; t < kCarTypeCount; ++t) {
    const std::string n = std::to_string(t);
    if (vx::Prefabs::Has("Car" + n)) continue;
    vx::Prefabs::Register("Car" + n, [t](vx::GameObject& root) { BuildCar(root, t, false, Placing::Spawner); });
    vx::Prefabs::Register("Car" + n + "Opposit", [t](vx::GameObject& root) { BuildCar(root, t, true, Placing::Spawner); });
    vx::Prefabs::Register("ParkedCar" + n, [t](vx::GameObject& root) { BuildCar(root, t, false, Placing::Parked); });
  }
}

void BuildRouteTraffic(int routeType, const RouteWorld& world) {
  const int t = routeType < 1 || routeType > 3 ? 1 : routeType;
  // The navmesh of the street, built when the scene wakes.
  auto* surface = vx::GameObject::Create("Navigation")->AddComponent<vx::NavMeshSurface>();
  surface->sourceTag = "street";
  surface->agentRadius = 2.0f;
  surface->agentHeight = 4.5f;
  surface->agentClimb = 0.6f;
  // A metre-sized grid is plenty for cars 4 wide; tiles 72 across hold the street's width.
  surface->cellSize = 1.0f;
  surface->cellHeight = 0.25f;
  surface->tileSize = 72;
  surface->maxAgents = 160;

  vx::GameObject* traffic = vx::GameObject::Create("Traffic");  // every car lives here

  // The spawner rides ahead of the bus at the road's height, its lanes fixed across the road.
  // The column it places at start then begins 80 units ahead of the bus.
  const int intensity = TrafficIntensityFor(t);
  vx::GameObject* spawnerGo = vx::GameObject::Create("CarSpawner");
  spawnerGo->transform()->SetPosition({0, 0, kTrafficLaneZ});
  auto* follow = spawnerGo->AddComponent<FollowAlongX>();
  follow->target = world.swing;
  follow->offsetX = CarSpawner::kColumnStart + 80 + CarSpawner::kColumnStep * static_cast<float>(intensity - 2);
  auto* spawner = spawnerGo->AddComponent<CarSpawner>();
  spawner->trafficIntensity = intensity;
  spawner->carParent = traffic;
  for (int c = 0; c < kCarTypeCount; ++c) {
    spawner->CarPrefabsPlayerDirection.push_back("Car" + std::to_string(c));
    spawner->CarPrefabsOppositDirection.push_back("Car" + std::to_string(c) + "Opposit");
  }

  // Spawn points: between the obstacle rows (never by a sector's start, where a trip may
  // begin), near either wall, each with a few parked types.
  std::mt19937 rng(static_cast<unsigned>(t * 4099 + 7));
  std::uniform_int_distribution<int> pick(0, kCarTypeCount - 1);
  vx::MeshBuilder marker;
  marker.Cone({0, 0, 0}, 1, 2, 0);
  const auto markerMesh = Share(marker);
  vx::GameObject* points = vx::GameObject::Create("SpawnPoints");
  int n = 0;
  for (size_t k = 0; k + 1 < world.rowX.size(); ++k) {
    const float x = (world.rowX[k] + world.rowX[k + 1]) / 2;
    if (std::fmod(x, kRouteSectorLength) < kFirstRowX) continue;  // a trip may begin here
    ++n;
    const float z = (n % 2 == 0 ? 1.0f : -1.0f) * (kRouteHalfWidth - 7);
    vx::GameObject* p = vx::GameObject::Create("CarSpawnDummy" + std::to_string(n - 1), points);
    p->transform()->SetPosition({x, CarSpawnDummy::kDropBelow, z});
    p->AddComponent<vx::MeshRenderer>(markerMesh, std::vector<vx::Material>{{vx::RenderColor::White()}});
    auto* volume = p->AddComponent<vx::BoxCollider>();
    volume->isTrigger = true;  // across the road at the driven body's height
    volume->size = {4, 6, kRoadSpan};
    volume->center = {0, kTriggerY - CarSpawnDummy::kDropBelow, -z};
    auto* dummy = p->AddComponent<CarSpawnDummy>();
    dummy->carParent = traffic;
    for (int c = 0; c < 3; ++c) dummy->cars.push_back("ParkedCar" + std::to_string(pick(rng)));
  }

  // Roadside scenery beyond the walls: some of it gone on any trip, all of it cleared away
  // once the bus has passed.
  const auto prop = PropMesh(t);
  const std::array<vx::RenderColor, 3> glow{vx::RenderColor::Hex(0xFFB040), vx::RenderColor::Hex(0x60F0E0), vx::RenderColor::Hex(0xFF50C0)};
  const std::vector<vx::Material> propMats{{vx::RenderColor::Hex(0x505868), vx::RenderColor::Clear(), 0.3f},
                                           {glow[static_cast<size_t>(t - 1)], glow[static_cast<size_t>(t - 1)] * 0.9f, 0.1f}};
  vx::GameObject* scenery = vx::GameObject::Create("RoadsideScenery");
  int m = 0;
  for (float x = 120; x < kRouteSectorLength * kRouteSectorCount; x += 170, ++m) {
    const float side = m % 2 == 0 ? 1.0f : -1.0f;
    vx::GameObject* p = vx::GameObject::Create("Prop" + std::to_string(m), scenery);
    p->transform()->SetPosition({x, 0, side * (kRouteHalfWidth + 8)});
    p->AddComponent<vx::MeshRenderer>(prop, propMats);
    p->AddComponent<DestroyRandom>()->range = {0, 4};  // one in four stays away
    auto* volume = p->AddComponent<vx::BoxCollider>();
    volume->isTrigger = true;  // across the road at the bus model's height
    volume->size = {4, 10, kRoadSpan};
    volume->center = {0, 4, -side * (kRouteHalfWidth + 8)};
    p->AddComponent<DestroyExitTrigger>();
  }
}

}  // namespace game
