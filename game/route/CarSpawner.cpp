// CarSpawner: the start column, the per-frame draw and the placing of copies.
#include "game/route/CarSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/route/Bus.h"
#include "game/route/Car.h"

namespace game {

namespace {
// Places cars in a column at start and by chance ahead of itself while the bus drives, and
// recycles them through idle lists, one for each template name. Column and random cars both end in
// Place, which takes an idle copy or builds a new one. A finished car waits in a second list after
// Release until LateUpdate parks it and makes it idle again. The object's name decides which idle
// list it returns to.
struct V {
  vx::Vec3 v;
};
std::ostream& operator<<(std::ostream& out, V p) { return out << '(' << p.v.x << ", " << p.v.y << ", " << p.v.z << ')'; }
}  // namespace

vx::Quat CarSpawner::RotationFor(int carType) { return vx::Quat::Euler(-90, 0, carType >= kTurnedTypes ? 90.0f : 0.0f); }

void CarSpawner::Start() {
  if (trafficIntensity < 1) {
    vx::Log::Error("CarSpawner on ", name(), ": trafficIntensity ", trafficIntensity, " is below 1; taken as 1");
    trafficIntensity = 1;
  }
  if (CarPrefabsOppositDirection.size() < CarPrefabsPlayerDirection.size())
    vx::Log::Error("CarSpawner on ", name(), ": ", CarPrefabsOppositDirection.size(), " oncoming cars for ",
                   CarPrefabsPlayerDirection.size(), " car types; the missing ones are not placed");
  startPos_ = {};
  idle_.reserve(kListRoom);
  released_.reserve(kListRoom);
  StartSpawn();
  // The copies for later, after the column (which is built as it always was).
  for (const auto* list : {&CarPrefabsPlayerDirection, &CarPrefabsOppositDirection})
    for (const std::string& prefab : *list) Reserve(prefab, kIdlePerTemplate);
  bus_ = vx::FindObjectOfType<Bus>();
}

void CarSpawner::StartSpawn() {
  const int types = static_cast<int>(CarPrefabsPlayerDirection.size());
  if (types == 0) return;
  // An intensity of 4 gives three cars, 520, 540 and 560 units back, each shifted by a whole
  // number from -2 to 1. Neighbours therefore stay at least 17 units apart.
  for (int i = 1; i <= trafficIntensity - 1; ++i) {
    const int carType = vx::Random::Range(0, types);
    const float offset = kColumnStart + kColumnStep * static_cast<float>(i - 1) + static_cast<float>(vx::Random::Range(-2, 2));
    startPos_ = transform()->position() - vx::Vec3{offset, 0, 0};
    vx::Log::Debug("startPos ", V{startPos_});
    SpawnNow(false, startPos_, carType);
  }
}

void CarSpawner::Update() {
  const Bus* bus = bus_.Get();
  if (!bus || bus->speed <= kMovingSpeed) return;
  // At intensity 4 the draw has 250 outcomes, so a car comes in 1 of 250 frames on average. The
  // lower bound of 1 keeps the divisor from being zero if the field is changed after Start.
  if (vx::Random::Range(0, 1000 / std::max(trafficIntensity, 1)) == 1) Spawn();
}

void CarSpawner::Spawn() {
  const int lane = vx::Random::Range(0, 2);
  const int types = static_cast<int>(CarPrefabsPlayerDirection.size());
  if (types == 0) return;
  const int carType = vx::Random::Range(0, types);
  startPos_ = transform()->position() + vx::Vec3{kAhead, 0, static_cast<float>(lane) * kLaneOffset};
  vx::Log::Debug("startPos ", V{startPos_});
  SpawnNow(lane > 0, startPos_, carType);
}

void CarSpawner::SpawnNow(bool counterDirection, vx::Vec3 position, int carType) {
  vx::Log::Debug("spawn at ", V{position});
  const auto& list = counterDirection ? CarPrefabsOppositDirection : CarPrefabsPlayerDirection;
  // The type is drawn from the size of the player list, so the oncoming list may be too short for
  // it: with 8 types and 6 oncoming cars, types 6 and 7 place nothing.
  if (carType < 0 || static_cast<size_t>(carType) >= list.size()) return;
  Place(list[static_cast<size_t>(carType)], position, RotationFor(carType), carParent.Get());
}

// The reference points into idle_ and lasts only until that vector grows, which the room reserved
// in Start puts off until a 33rd template.
CarSpawner::Idle& CarSpawner::IdleFor(const std::string& prefab) {
  for (Idle& i : idle_)
    if (i.prefab == prefab) return i;
  Idle& i = idle_.emplace_back();
  i.prefab = prefab;
  i.cars.reserve(kListRoom);
  return i;
}

vx::GameObject* CarSpawner::Build(const std::string& prefab, vx::Vec3 position, vx::Quat rotation, vx::GameObject* parent) {
  vx::GameObject* go = vx::Instantiate(prefab, position, rotation, parent);
  ++built_;
  // This link is what makes a car that is left behind come back through Release; a car without it
  // destroys itself.
  if (Car* car = go ? go->GetComponent<Car>() : nullptr) car->pool = this;
  return go;
}

vx::Vec3 CarSpawner::ParkingSpot() {
    // Behind the route's start and below it, so nothing that looks along the road finds them;
  // their trigger volumes span a road's width: spots further apart than that, so no two overlap.
  const int n = parkedSpots_++ % 256;
  // Spots fill a grid of 16 by 16: number 17 has column 1 and row 1, so it lies at x -20250 and z
  // 250.
  return {kParkingX - static_cast<float>(n % 16) * kParkingStep, kParkingDepth, static_cast<float>(n / 16) * kParkingStep};
}

// Copies already idle count towards the request: a list holding 2 and asked for 4 builds two more,
// and one holding 4 and asked for 2 builds none.
void CarSpawner::Reserve(const std::string& prefab, int count) {
  Idle& idle = IdleFor(prefab);
  while (static_cast<int>(idle.cars.size()) < count) {
    const vx::Vec3 spot = ParkingSpot();
    vx::GameObject* go = Build(prefab, spot, vx::Quat::Identity(), carParent.Get());
    // A failed build adds nothing to the list, so without this return the loop would not end.
    if (!go) return;
    if (Car* car = go->GetComponent<Car>()) car->Park(spot);
    idle.cars.emplace_back(go);
  }
}

// The parent matters only when a new copy is built; a reused one keeps the parent it has.
vx::GameObject* CarSpawner::Place(const std::string& prefab, vx::Vec3 position, vx::Quat rotation, vx::GameObject* parent) {
  ++placed_;
  Idle& idle = IdleFor(prefab);
  while (!idle.cars.empty()) {
    vx::GameObject* go = idle.cars.back().Get();
    idle.cars.pop_back();
    // A car may have been destroyed while it stood idle; its entry is dropped and the next one
    // tried.
    if (!go || go->IsDestroyRequested()) continue;
    // The pose must be set before Restart, which reports the body as teleported and lets the agent
    // join at the new place.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (Car* car = go->GetComponent<Car>()) {
      car->placement = placed_;
      car->Restart();
    }
    return go;
  }
  vx::GameObject* go = Build(prefab, position, rotation, parent);
  if (Car* car = go ? go->GetComponent<Car>() : nullptr) car->placement = placed_;
  return go;
}

void CarSpawner::Release(vx::GameObject* car) {
  if (!car) return;
  // A car released twice before LateUpdate is queued once.
  for (const auto& r : released_)
    if (r == car) return;
  released_.emplace_back(car);
}

void CarSpawner::LateUpdate() {
  for (const auto& r : released_) {
    vx::GameObject* go = r.Get();
    Car* car = go ? go->GetComponent<Car>() : nullptr;
    // Skipping parked cars keeps one car from entering an idle list twice, where two calls of
    // Place could hand it out.
    if (!car || go->IsDestroyRequested() || car->parked()) continue;
    // This relies on a copy bearing its template's name; a renamed one would land in a list where
    // Place does not look for it.
    Idle& idle = IdleFor(go->name());
    if (idle.cars.size() >= kListRoom) {
      vx::Destroy(go);  // more of one template at once than ever before: let this one go
      continue;
    }
    car->Park(ParkingSpot());
    idle.cars.emplace_back(go);
    ++putAway_;
  }
  released_.clear();
}

// Unlike IdleFor, this adds no list for an unknown template and answers 0.
int CarSpawner::idleCount(const std::string& prefab) const {
  for (const Idle& i : idle_)
    if (i.prefab == prefab) return static_cast<int>(i.cars.size());
  return 0;
}

}  // namespace game
