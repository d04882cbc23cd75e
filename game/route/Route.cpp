// Route: the cut, the colours, the destination planet and the bus model under the Swing.
#include "game/route/Route.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/route/TripReplay.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/Bus.h"
#include "game/route/BusCollision.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

namespace {

vx::RenderColor ToRender(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The box the model's meshes fill, in the model's own frame (its parts are unrotated children):
// the collider must be the body that is seen, or the bus sinks into what it touches.
bool ModelBox(const vx::GameObject& model, vx::Vec3& center, vx::Vec3& size) {
  // Lets the first mesh set the box outright. Growing it from zero would always pull the model's
  // origin into the box.
  bool any = false;
  vx::Vec3 lo{}, hi{};
  auto add = [&](const vx::GameObject& part, vx::Vec3 offset, vx::Vec3 scale) {
    const auto* mr = part.GetComponent<vx::MeshRenderer>();
    if (!mr || !mr->mesh) return;
    const vx::Bounds& b = mr->mesh->bounds;
    const vx::Vec3 a = offset + vx::Vec3{b.min.x * scale.x, b.min.y * scale.y, b.min.z * scale.z};
    const vx::Vec3 c = offset + vx::Vec3{b.max.x * scale.x, b.max.y * scale.y, b.max.z * scale.z};
    // A negative scale swaps the two corners, so they are sorted again on each axis: x from -1 to
    // 2 at scale -1 gives 1 and -2, which becomes -2 to 1.
    const vx::Vec3 mn{std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)};
    const vx::Vec3 mx{std::max(a.x, c.x), std::max(a.y, c.y), std::max(a.z, c.z)};
    lo = any ? vx::Vec3{std::min(lo.x, mn.x), std::min(lo.y, mn.y), std::min(lo.z, mn.z)} : mn;
    hi = any ? vx::Vec3{std::max(hi.x, mx.x), std::max(hi.y, mx.y), std::max(hi.z, mx.z)} : mx;
    any = true;
  };
  // The model's own mesh is taken unshifted and unscaled, because the result is in the model's
  // frame. Below it only direct children are measured, not their children.
  add(model, {}, {1, 1, 1});
  for (size_t i = 0; i < model.childCount(); ++i) {
    const vx::GameObject* part = model.child(i);
    add(*part, part->transform()->localPosition(), part->transform()->localScale());
  }
  if (!any) return false;
  center = (lo + hi) * 0.5f;
  size = hi - lo;
  return size.x > 0 && size.y > 0 && size.z > 0;
}

// The bus model's body when its prefab brings none: a box around the model, no gravity (the
// bus hovers), upright, carrying the collision handler.
void EnsureBody(vx::GameObject& model, float mass, float drag) {
  // A prefab that brings its own Rigidbody keeps it and its colliders as they are; the handler and
  // the tag below are still applied.
  if (!model.GetComponent<vx::Rigidbody>()) {
    auto* rb = model.AddComponent<vx::Rigidbody>();
    rb->mass = mass;
    rb->drag = drag;
    rb->useGravity = false;
    // With Y frozen the body keeps the height at which it was placed.
    rb->constraints = vx::kFreezeRotation | vx::kFreezePositionY;
    auto* box = model.AddComponent<vx::BoxCollider>();
    box->size = {15, 6, 6.5f};  // an unseen model: the size of a mid-sized bus
    box->center = {0, 3, 0};
    // When no mesh is found, ModelBox leaves both values untouched and the defaults above remain.
    ModelBox(model, box->center, box->size);
  }
  if (!model.GetComponent<BusCollision>()) model.AddComponent<BusCollision>();
  // Police looks up its rocket target by this tag.
  model.SetTag("busDirect");
}

}  // namespace

// The integer division drops the remainder: 49 gives 0 sectors, 149 gives 2, 150 gives 3, and 600
// gives 12, which is held to 10.
int Route::LengthFor(int distance) {
  // Trips of 550 lightminutes or more have no sector to start from, and negative ones none to
  // end at: the route is kept to the sectors that exist.
  return std::clamp(distance / kLightminutesPerSector, 0, kMaxLength);
}

bool Route::IsTestDrive(const Global& g) {
  // A negative planet id means that no trip is booked.
  return g.testDrive || g.currentTrip.targetPlanetId < 0;
}

int Route::TripDistance(const Global& g) { return IsTestDrive(g) ? kTestDriveDistance : g.currentTrip.distance; }

const char* Route::EndScene(const Global& g) {
  // Asked first, so a replay of a booked trip does not lead to the control room.
  if (TripReplay::Playing()) return TripReplay::kEndScene;  // a viewing, like a test drive
  return IsTestDrive(g) ? "Start" : "ControlRoom";
}

void Route::Start() {
  vx::Time::SetTargetFrameRate(vx::DisplaySettings::TargetFrameRate(30));  // the player's pacing holds
  if (SoundManager* sounds = SoundManager::instance.Get())
    sounds->PlaySound("Route" + std::to_string(vx::Random::Range(1, 4)));
  startPosition_ = {};
  const Global* g = Global::inst.Get();
  // Without Global nothing is cut, painted or placed: the street stays as authored and the start
  // position stays at the origin.
  if (!g) return;
  const int length = LengthFor(TripDistance(*g));
  vx::Log::Debug("Distance: ", length);
  const int type = g->currentTrip.targetPlanetType;
  // Planet types listed in color2Planets get theme 1, all others theme 0.
  const bool theme1 = std::find(g->color2Planets.begin(), g->color2Planets.end(), type) != g->color2Planets.end();
  vx::Log::Debug("Colors: ", theme1 ? 1 : 0);
  // A test drive drives the model chosen at the direct start.
  const int busLevel = IsTestDrive(*g) ? g->busType : g->rentPremiumBus2 ? 2 : g->rentPremiumBus1 ? 1 : g->bus.id;
  // A type outside the scale table gets scale 1.
  const int scale = type >= 0 && static_cast<size_t>(type) < g->endPlanetScales.size()
                        ? g->endPlanetScales[static_cast<size_t>(type)]
                        : 1;
  Init(length, theme1 ? 1 : 0, busLevel, kTraffic, type, scale);
  vx::Log::Debug("start");
}

void Route::Init(int length, int colorScheme, int busLevel, int trafficLevel, int endPlanet, int endPlanetScale) {
  busLevel_ = busLevel;
  // The order matters from here on: GetStartPos needs the length, while SetActivePlanets and
  // SetBus need the start position.
  routeLength_ = std::clamp(length, 0, kMaxLength);
  traffic = trafficLevel;
  startPosition_ = GetStartPos();
  SetActiveStreetParts(kMaxLength - routeLength_);
  SetActivePlanets();
  SetColors(colorScheme);
  const Global* g = Global::inst.Get();
  // A negative scheme becomes a huge size_t, so this one comparison rejects both ends.
  if (g && static_cast<size_t>(colorScheme) < g->globalColor.themeColors.size())
    SetAmbientStreetLights(g->globalColor.themeColors[static_cast<size_t>(colorScheme)].colorWall);
  SetEndPlanet(endPlanet, endPlanetScale);
  SetBus();
}

vx::Vec3 Route::GetStartPos() const {
  // This is the first sector that SetActiveStreetParts leaves standing. A test drive of 150 has
  // length 3, so the index is 7 and sectors 0 to 6 go. Length 0 gives index 10, which needs an
  // eleventh sector; without it the start is the origin.
  const size_t index = static_cast<size_t>(kMaxLength - routeLength_);
  if (index >= routeSectors.size()) return {};
  const vx::GameObject* sector = routeSectors[index].Get();
  // A sector without children serves as its own start marker.
  if (!sector || sector->childCount() == 0) return sector ? sector->transform()->position() : vx::Vec3{};
  return sector->child(0)->transform()->position();
}

void Route::SetActiveStreetParts(int startPart) {
  // startPart itself is kept; a list shorter than startPart simply ends the loop early.
  for (size_t i = 0; i < routeSectors.size() && static_cast<int>(i) < startPart; ++i)
    if (vx::GameObject* sector = routeSectors[i].Get()) {
      sector->SetActive(false);  // gone from view and physics at once; destroyed at frame end
      vx::Destroy(sector);
    }
}

void Route::SetActivePlanets() {
  std::vector<vx::GameObject*> found;
  vx::GameObject::FindGameObjectsWithTag("planets", found);
  // "Behind" means a smaller x, so this relies on the street running towards greater x. A planet
  // level with the start stays visible.
  for (vx::GameObject* p : found)
    if (p->transform()->position().x < startPosition_.x) p->SetActive(false);
}

void Route::SetColors(int colorScheme) {
  const Global* g = Global::inst.Get();
  if (!g || colorScheme < 0 || static_cast<size_t>(colorScheme) >= g->globalColor.themeColors.size()) return;
  const auto& theme = g->globalColor.themeColors[static_cast<size_t>(colorScheme)];
  std::vector<vx::GameObject*> found;
  vx::GameObject::FindGameObjectsWithTag("street", found);
  for (vx::GameObject* s : found) {
    auto* mr = s->GetComponent<vx::MeshRenderer>();
    // Slots 1 and 2 are painted, so a mesh with fewer than three materials keeps its authored
    // look. Slot 0 is never changed.
    if (!mr || mr->materials.size() < 3) continue;
    mr->materials[1].color = ToRender(theme.colorWall);
    mr->materials[2].color = ToRender(theme.colorLines);
    mr->materials[2].emissive = ToRender(theme.colorLines) * 0.8f;  // the lines glow in the dark
  }
}

void Route::SetAmbientStreetLights(const Color& color) {
  std::vector<vx::GameObject*> found;
  vx::GameObject::FindGameObjectsWithTag("ambientLights", found);
  for (vx::GameObject* o : found)
    if (auto* light = o->GetComponent<vx::Light>()) light->color = ToRender(color);
}

void Route::SetEndPlanet(int p, int endPlanetScale) {
  vx::GameObject* marker = vx::GameObject::FindWithTag("endPlanetPosition");
  // Without a marker, or with a type that has no entry in planets, the route simply ends without a
  // planet.
  if (!marker || p < 0 || static_cast<size_t>(p) >= planets.size()) return;
  vx::GameObject* planet = vx::Instantiate(planets[static_cast<size_t>(p)], marker->transform()->position());
  if (!planet) return;
  const float s = static_cast<float>(endPlanetScale);
  planet->transform()->SetLocalScale({s, s, s});
}

void Route::SetBus() {
  const Global* g = Global::inst.Get();
  // With no bus types, busModel_ stays empty and Swing is left where it was authored.
  if (!g || g->busTypes.empty()) return;
  // Holds the level to the table: with three bus types, level 5 picks index 2.
  const size_t level = static_cast<size_t>(std::clamp(busLevel_, 0, static_cast<int>(g->busTypes.size()) - 1));
  vx::GameObject* model = vx::Instantiate(g->busTypes[level].prefab.name, startPosition_);
  if (!model) model = vx::GameObject::Create("Bus");  // no model: the bus still drives, unseen
  // Needed for the empty fallback object, which was created without a position.
  model->transform()->SetPosition(startPosition_);
  // Must run before the joint is connected below, since the Rigidbody it links to may only be
  // added here.
  EnsureBody(*model, busMass, busDrag);
  busModel_ = model;
  vx::GameObject* swing = vx::GameObject::Find("Swing");
  if (!swing) return;
  if (Bus* bus = swing->GetComponent<Bus>()) bus->busType = busLevel_;
  // Swing is set 15 above the model before the two are joined.
  swing->transform()->SetPosition(model->transform()->position() + vx::Vec3{0, kSwingHeight, 0});
  if (auto* joint = swing->GetComponent<vx::ConfigurableJoint>())
    joint->connectedBody = model->GetComponent<vx::Rigidbody>();
}

void Route::OnDestroy() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->StopAllSounds();
}

}  // namespace game
