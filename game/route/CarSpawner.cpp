// CarSpawner: the start column, the per-frame draw and the placing of copies.
#include "game/route/CarSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/route/Bus.h"

namespace game {

namespace {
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
  StartSpawn();
  bus_ = vx::FindObjectOfType<Bus>();
}

void CarSpawner::StartSpawn() {
  const int types = static_cast<int>(CarPrefabsPlayerDirection.size());
  if (types == 0) return;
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
  if (carType < 0 || static_cast<size_t>(carType) >= list.size()) return;
  vx::Instantiate(list[static_cast<size_t>(carType)], position, RotationFor(carType), carParent.Get());
}

}  // namespace game
