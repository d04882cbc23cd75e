// CarSpawnDummy: the one chance of a spawn point.
#include "game/route/CarSpawnDummy.h"

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/CarSpawner.h"
#include "game/route/Route.h"

namespace game {

// Waits for a body tagged "bus" to enter the trigger, then makes one draw that places a car from
// the list or nothing; either way the object is destroyed. Start has the spawner hold two idle
// copies of each listed car beforehand.
void CarSpawnDummy::Start() {
  if (auto* mr = GetComponent<vx::MeshRenderer>()) mr->SetEnabled(false);
  if (!spawner) spawner = vx::FindObjectOfType<CarSpawner>();
  if (CarSpawner* s = spawner.Get())
    for (const std::string& car : cars) s->Reserve(car, 2);
}

// A lost draw destroys the object here, while a won one leaves that to the caller. With no route
// found traffic counts as 0, and the chance is 1 in 13.
bool CarSpawnDummy::CheckExisting() {
  const vx::GameObject* routeGo = vx::GameObject::FindWithTag("route");
  const Route* route = routeGo ? routeGo->GetComponent<Route>() : nullptr;
  const int traffic = route ? route->traffic : 0;
  if (vx::Random::Range(0, kChanceBase - traffic) == 1) return true;
  vx::Destroy(gameObject());
  return false;
}

void CarSpawnDummy::OnTriggerEnter(const vx::Collider& other) {
  if (IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;  // its one chance is spent
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  // The draw comes last in this condition because it can destroy the object: bodies other than the
  // bus must be turned away first.
  if (!body || !body->CompareTag("bus") || !CheckExisting()) return;
  if (!cars.empty()) {
    const int index = vx::Random::Range(0, static_cast<int>(cars.size()));
    const std::string& car = cars[static_cast<size_t>(index)];
    const vx::Vec3 at = transform()->position() - vx::Vec3{0, kDropBelow, 0};
    if (CarSpawner* s = spawner.Get()) s->Place(car, at, vx::Quat::Identity(), carParent.Get());
    else vx::Instantiate(car, at, vx::Quat::Identity(), carParent.Get());
  }
  vx::Destroy(gameObject());
}

}  // namespace game
