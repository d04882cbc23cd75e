// AlienPool: the copies, their parking and their reuse.
#include "game/route/AlienPool.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/route/Alien.h"
#include "game/state/Global.h"

namespace game {

namespace {
// Where parked copies wait: far below the road, out of every trigger the route has.
constexpr vx::Vec3 kParking{-20000, -3000, 0};

void Park(vx::GameObject* go) {
  go->SetActive(false);
  go->transform()->SetPosition(kParking);
}
}  // namespace

void AlienPool::Start() {
  idle_.reserve(kListRoom);
  released_.reserve(kListRoom);
  const Global* g = Global::inst.Get();
  prefab_ = g ? g->alien : std::string();
  if (prefab_.empty() || !vx::Prefabs::Has(prefab_)) return;
  for (int i = 0; i < size && idle_.size() < kListRoom; ++i)
    if (vx::GameObject* go = Build()) {
      Park(go);
      idle_.emplace_back(go);
    }
}

vx::GameObject* AlienPool::Build() {
  vx::GameObject* go = vx::Instantiate(prefab_, kParking, vx::Quat::Identity());
  if (!go) return nullptr;
  ++built_;
  if (Alien* a = go->GetComponent<Alien>()) a->pool = this;
  return go;
}

Alien* AlienPool::Take(vx::Vec3 position, vx::Quat rotation) {
  while (!idle_.empty()) {
    vx::GameObject* go = idle_.back().Get();
    idle_.pop_back();
    Alien* alien = go && !go->IsDestroyRequested() ? go->GetComponent<Alien>() : nullptr;
    if (!alien) continue;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (vx::Rigidbody* rb = go->GetComponent<vx::Rigidbody>()) {
      rb->SetVelocity({});
      rb->SetAngularVelocity({});
      rb->Teleported();  // from the parking spot, not through the road
    }
    go->SetActive(true);
    alien->Restart();
    return alien;
  }
  // More aliens out at once than copies made: one more, as a drop always made one.
  if (const Global* g = Global::inst.Get(); prefab_.empty() && g) prefab_ = g->alien;
  vx::GameObject* go = prefab_.empty() ? nullptr : Build();
  if (!go) return nullptr;
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  Alien* alien = go->GetComponent<Alien>();
  if (alien) alien->Restart();
  return alien;
}

void AlienPool::Release(Alien* alien) {
  if (!alien) return;
  vx::GameObject* go = alien->gameObject();
  for (const auto& r : released_)
    if (r == go) return;
  released_.emplace_back(go);
}

void AlienPool::LateUpdate() {
  for (const auto& r : released_) {
    vx::GameObject* go = r.Get();
    if (!go || go->IsDestroyRequested() || !go->activeSelf()) continue;
    if (idle_.size() >= kListRoom) {
      vx::Destroy(go);
      continue;
    }
    Park(go);
    idle_.emplace_back(go);
  }
  released_.clear();
}

}  // namespace game
