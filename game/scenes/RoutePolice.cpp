// RoutePolice: the police post, the speed zones and the rocket of the route scenes.
#include "game/scenes/RoutePolice.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/render/TextMesh.h"
#include "game/route/ActionOnCollision.h"
#include "game/route/Blitzer.h"
#include "game/route/Bullet.h"
#include "game/route/Bus.h"
#include "game/route/Car.h"
#include "game/route/Fireball.h"
#include "game/route/Police.h"
#include "game/route/Route.h"
#include "game/route/TempoLimit.h"
#include "game/state/Global.h"

namespace game {
namespace {

using Color = vx::RenderColor;
using vx::Quat;
using vx::Vec3;

constexpr float kRoadSpan = 2 * kRouteHalfWidth + 10;
constexpr float kVolumeHeight = 40;  // from the road up past the driven body
constexpr float kPostSide = 1;       // the post stands on the +z side of the road
constexpr float kPoliceCarZ = kRouteHalfWidth - 5;
constexpr float kControlZoneAhead = 320;  // the "slow down" message this far before the post
constexpr float kShootBehind = 30;        // the trigger of a bus that went round the check
constexpr int kPostLimit = 20;            // lm/h: at most this (and the tolerance) the bus is checked
constexpr float kPhotoFar = 150;          // the speed camera's view: the road just before it
constexpr int kPhotoLights = 2;           // its flash and the nearest lamp: each light is paid per pixel

std::shared_ptr<vx::Mesh> Share(const vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

vx::GameObject* Mesh(const std::string& name, vx::GameObject* parent, Vec3 at, std::shared_ptr<vx::Mesh> mesh,
                     std::vector<vx::Material> mats) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<vx::MeshRenderer>(std::move(mesh), std::move(mats));
  return go;
}

// A trigger volume across the whole road, `depth` long, on an object at world x.
vx::BoxCollider* RoadVolume(vx::GameObject* go, float depth, float objectZ) {
  auto* box = go->AddComponent<vx::BoxCollider>();
  box->isTrigger = true;
  box->size = {depth, kVolumeHeight, kRoadSpan};
  box->center = {0, kVolumeHeight / 2 - 2, -objectZ};
  return box;
}

// A camera's rotation that looks from `from` at `to` (forward is +z).
Quat LookAt(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float len = d.Length();
  constexpr float kDeg = 57.29578f;
  return Quat::Euler(-std::asin(d.y / len) * kDeg, std::atan2(d.x, d.z) * kDeg, 0);
}

const Color kSignWhite = Color::Hex(0xF4F4F0);
const Color kSignRed = Color::Hex(0xE02020);
const Color kPoliceBlue = Color::Hex(0x2050FF);

void BuildSign(vx::GameObject* parent, const SpeedZone& zone, float z, int index) {
  vx::GameObject* sign = vx::GameObject::Create("TempoLimit" + std::to_string(index), parent);
  sign->transform()->SetPosition({zone.x, 0, z});
  vx::MeshBuilder m;
  m.Cylinder({0, 4, 0}, 0.25f, 8, 0);
  m.Cylinder({0, 9.5f, 0}, 2.6f, 0.3f, 1, Quat::Euler(0, 0, 90), 20);  // the red ring, facing the bus
  m.Cylinder({-0.05f, 9.5f, 0}, 2.1f, 0.32f, 2, Quat::Euler(0, 0, 90), 20);
  sign->AddComponent<vx::MeshRenderer>(Share(m), std::vector<vx::Material>{{Color::Hex(0x808890)},
                                                                           {kSignRed, kSignRed * 0.3f},
                                                                           {kSignWhite, kSignWhite * 0.4f}});
  vx::GameObject* label = vx::GameObject::Create("Text", sign);
  label->transform()->SetLocalPosition({-0.4f, 9.5f, 0});
  auto* text = label->AddComponent<vx::TextMesh>(std::to_string(zone.limit), Color::Hex(0x101010), 1.8f);
  auto* limit = sign->AddComponent<TempoLimit>();
  limit->limit = zone.limit;
  limit->text = text;
}

void BuildCamera(vx::GameObject* parent, const SpeedZone& zone, TempoLimit* limit, float z, int index) {
  const float x = zone.x + kCameraAfterSign;
  vx::GameObject* post = vx::GameObject::Create("Blitzer" + std::to_string(index), parent);
  post->transform()->SetPosition({x, 0, z});
  vx::MeshBuilder m;
  m.Cylinder({0, 3.5f, 0}, 0.35f, 7, 0);
  m.Box({0, 7.6f, 0}, {1.6f, 1.4f, 1.4f}, 1);
  m.Box({-0.9f, 7.6f, 0}, {0.3f, 0.8f, 0.8f}, 2);  // the lens, facing the coming bus
  post->AddComponent<vx::MeshRenderer>(Share(m), std::vector<vx::Material>{{Color::Hex(0x707880)},
                                                                           {Color::Hex(0x303438)},
                                                                           {Color::Hex(0x60A0FF), Color::Hex(0x2040A0)}});
  RoadVolume(post, 4, z);
  // The flash: a bright ball and its light by the lens.
  vx::GameObject* flash = vx::GameObject::Create("Flash", post);
  flash->transform()->SetLocalPosition({-1.2f, 7.6f, 0});
  vx::MeshBuilder f;
  f.Sphere({0, 0, 0}, 1.1f, 0, 10, 6);
  flash->AddComponent<vx::MeshRenderer>(Share(f), std::vector<vx::Material>{{Color::White(), Color::White()}});
  flash->AddComponent<vx::Light>(vx::LightType::Point, Color::White(), 6, 45);
  // The photo camera: ahead of the trigger on the roadside, looking back at the road where the
  // bus is a moment after it passed the camera's volume.
  vx::GameObject* camGo = vx::GameObject::Create("PhotoCamera", post);
  const Vec3 eye{x + 40, 11, z * 0.8f};
  camGo->transform()->SetPosition(eye);
  camGo->transform()->SetRotation(LookAt(eye, {x + 8, 3, 0}));
  auto* cam = camGo->AddComponent<vx::Camera>();
  cam->fieldOfView = 45;
  // The bus is some 40 units off when the photo is taken: a short view keeps out the sectors
  // beyond, which the software rasteriser would otherwise draw for nothing.
  cam->farClipPlane = kPhotoFar;
  cam->maxPointLights = kPhotoLights;
  cam->depth = -10;
  auto* blitzer = post->AddComponent<Blitzer>();
  blitzer->cam = cam;
  blitzer->effect = flash;
  blitzer->limit = limit;
  blitzer->fee = zone.fee;
}

void BuildPost(const RouteWorld& world) {
  const float x = PolicePostX(world);
  const float z = kPostSide * (kRouteHalfWidth + 9);
  vx::GameObject* post = vx::GameObject::Create(kPolicePostName);
  post->SetTag("policePost");
  post->transform()->SetPosition({x, 0, z});
  // The booth beyond the wall, with its blue light bar on the roof.
  vx::MeshBuilder booth;
  booth.Box({0, 4, 0}, {10, 8, 7}, 0);
  booth.Box({0, 8.4f, 0}, {11, 0.8f, 8}, 1);
  booth.Box({0, 9.3f, 0}, {6, 1, 1.2f}, 2);
  Mesh("Booth", post, {0, 0, 0}, Share(booth),
       {{Color::Hex(0xE8ECF4)}, {Color::Hex(0x203070)}, {kPoliceBlue, kPoliceBlue}});
  vx::GameObject* lamp = vx::GameObject::Create("BlueLight", post);
  lamp->transform()->SetLocalPosition({0, 11, 0});
  lamp->AddComponent<vx::Light>(vx::LightType::Point, kPoliceBlue, 4, 60);

  auto* police = post->AddComponent<Police>();
  police->bulletPrefab = kRocketPrefab;
  // The police car, on the road at the post: a parked traffic car that never leaves by itself.
  if (vx::GameObject* car = vx::Instantiate("ParkedCar0", {x, 0, kPoliceCarZ}, Quat::Identity(), post)) {
    car->SetName("PoliceCar");
    if (Car* c = car->GetComponent<Car>()) {
      c->isPolice = true;
      c->drive = false;
    }
    std::vector<vx::MeshRenderer*> paint;
    car->GetComponentsInChildren(paint, true);
    for (vx::MeshRenderer* r : paint)
      if (!r->materials.empty()) r->materials[0] = {Color::Hex(0xF0F4FF), Color::Hex(0x101828), 0.7f};
    vx::MeshBuilder bar;
    bar.Box({0, 0, -0.6f}, {1, 0.4f, 1.1f}, 0);
    bar.Box({0, 0, 0.6f}, {1, 0.4f, 1.1f}, 1);
    Mesh("LightBar", car, {0, 3.4f, 0}, Share(bar), {{kPoliceBlue, kPoliceBlue}, {kSignRed, kSignRed}});
    police->policeCar = car;
  }
  vx::Ref<Police> ref(police);
  // The check: a bus that has slowed down to the post's limit is stopped and checked.
  vx::GameObject* check = vx::GameObject::Create("CheckTrigger", post);
  check->transform()->SetPosition({x - 12, 0, z});
  RoadVolume(check, 6, z);
  auto* onCheck = check->AddComponent<ActionOnCollision>();
  onCheck->otherTag = "busDirect";
  onCheck->actionEvent.push_back([ref] {
    Police* p = ref.Get();
    const vx::GameObject* busGo = vx::GameObject::FindWithTag("bus");
    const Bus* bus = busGo ? busGo->GetComponent<Bus>() : nullptr;
    if (p && bus && Blitzer::Passes(bus->speed, kPostLimit)) p->CheckCar();
  });
  // A bus past the post that was not checked has gone round the control: the police open fire.
  vx::GameObject* shoot = vx::GameObject::Create("ShootTrigger", post);
  shoot->transform()->SetPosition({x + kShootBehind, 0, z});
  RoadVolume(shoot, 6, z);
  auto* onShoot = shoot->AddComponent<ActionOnCollision>();
  onShoot->otherTag = "busDirect";
  onShoot->actionEvent.push_back([ref] {
    if (Police* p = ref.Get()) p->Shoot();
  });
  // The zone where the trip monitor tells the driver to slow down.
  vx::GameObject* control = vx::GameObject::Create("PoliceControlZone", post);
  control->SetTag("policeControl");
  control->transform()->SetPosition({x - kControlZoneAhead, 0, z});
  RoadVolume(control, 6, z);

  // Where the police car drives off to once it has checked the bus: ahead by the gate.
  vx::GameObject* end = vx::GameObject::Create("PoliceEndpoint");
  end->SetTag("endpoint");
  end->transform()->SetPosition({world.target ? world.target->transform()->position().x - 40 : x + 300, 0, kPoliceCarZ});
}

}  // namespace

std::vector<SpeedZone> SpeedZonesFor(int routeType) {
  // Limits against the standard bus's top speed of about 35 lm/h: the first zone fines only
  // a bus near full throttle, the last one asks it to come down to the post's limit.
  const float s6 = 6 * kRouteSectorLength, s7 = 7 * kRouteSectorLength, s8 = 8 * kRouteSectorLength,
              s9 = 9 * kRouteSectorLength;
  switch (routeType) {
    case 2:  // the canyon: narrow and hazy, slower limits
      return {{s7 + 260, 28, 120}, {s8 + 330, 24, 150}, {s9 + 70, kPostLimit, 200}};
    case 3:  // the city ring: four zones, city fines
      return {{s6 + 300, 30, 100}, {s7 + 300, 26, 150}, {s8 + 300, 24, 150}, {s9 + 70, kPostLimit, 250}};
    default:  // the highway
      return {{s7 + 300, 30, 100}, {s8 + 300, 25, 150}, {s9 + 70, kPostLimit, 150}};
  }
}

float PolicePostX(const RouteWorld& world) {
  // Between the two rows nearest the middle of the last sector: the bus has room to slow down.
  const float want = 9 * kRouteSectorLength + kRouteSectorLength * 0.5f;
  float best = want, bestD = 1e9f;
  for (size_t k = 0; k + 1 < world.rowX.size(); ++k) {
    const float mid = (world.rowX[k] + world.rowX[k + 1]) / 2;
    if (std::fabs(mid - want) < bestD) {
      bestD = std::fabs(mid - want);
      best = mid;
    }
  }
  return best;
}

void RegisterPolicePrefabs() {
  if (vx::Prefabs::Has(kRocketPrefab)) return;
  vx::Prefabs::Register(kRocketPrefab, [](vx::GameObject& root) {
    root.SetTag("bullet");
    auto* rb = root.AddComponent<vx::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    root.AddComponent<vx::SphereCollider>()->radius = 0.9f;
    vx::MeshBuilder m;
    m.Cylinder({0, 0, 0}, 0.45f, 2.4f, 0, Quat::Euler(90, 0, 0), 8);
    m.Cone({0, 0, 1.2f}, 0.45f, 0.9f, 1, Quat::Euler(90, 0, 0), 8);
    m.Sphere({0, 0, -1.4f}, 0.5f, 2, 8, 5);  // the exhaust glow
    Mesh("Body", &root, {0, 0, 0}, Share(m),
         {{vx::RenderColor::Hex(0xD0D4DC)}, {kSignRed}, {vx::RenderColor::Hex(0xFFB040), vx::RenderColor::Hex(0xFF8020)}});
    vx::GameObject* boom = vx::GameObject::Create("Explosion", &root);
    vx::MeshBuilder e;
    e.Sphere({0, 0, 0}, 3, 0, 12, 8);
    boom->AddComponent<vx::MeshRenderer>(Share(e), std::vector<vx::Material>{{vx::RenderColor::Hex(0xFF7020), vx::RenderColor::Hex(0xFF5010)}});
    boom->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor::Hex(0xFF8030), 5, 40);
    boom->AddComponent<Fireball>();
    auto* bullet = root.AddComponent<Bullet>();
    bullet->speed = 70;
    bullet->explosion = boom;
  });
}

void BuildRoutePolice(int routeType, const RouteWorld& world) {
  const int t = routeType < 1 || routeType > 3 ? 1 : routeType;
  if (Global* g = Global::inst.Get(); g && g->blitzerRenderTexture.empty()) g->blitzerRenderTexture = kPhotoTextureName;
  BuildPost(world);
  vx::GameObject* zones = vx::GameObject::Create(kSpeedZonesName);
  const float side = -kPostSide * (kRouteHalfWidth + 4);  // signs and cameras opposite the post
  int i = 0;
  for (const SpeedZone& zone : SpeedZonesFor(t)) {
    BuildSign(zones, zone, side, i);
    TempoLimit* limit = zones->child(zones->childCount() - 1)->GetComponent<TempoLimit>();
    BuildCamera(zones, zone, limit, side, i);
    ++i;
  }
  BuildPhotoCard();
}

}  // namespace game
