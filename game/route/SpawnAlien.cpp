// SpawnAlien: the draw and the drop.
#include "game/route/SpawnAlien.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/route/Alien.h"
#include "game/route/AlienPool.h"
#include "game/state/Global.h"

namespace game {

// Each frame draws an integer from 0 up to the bound and, on a 1, drops one alien above this
// point, taken from the pool if one is set, else built new. The lock then skips the draws until
// UnlockSpawn runs.
void SpawnAlien::Update() {
  if (spawnIsLocked_) return;
  const Global* g = Global::inst.Get();
  if (!g) return;
  if (vx::Random::Range(0, DrawBound(g->money)) != 1) return;
  // Locked before the alien is obtained, so a drop that yields none still waits.
  spawnIsLocked_ = true;
  const vx::Vec3 at = transform()->position() + vx::Vec3{0, kDropHeight, 0};
  if (AlienPool* p = pool.Get()) {
    if (Alien* alien = p->Take(at, vx::Quat::Identity())) alien->SetBlitzer(blitzer.Get());
  } else if (vx::GameObject* copy = vx::Instantiate(g->alien, at, vx::Quat::Identity())) {
    if (Alien* alien = copy->GetComponent<Alien>()) alien->SetBlitzer(blitzer.Get());
  }
  Invoke(&SpawnAlien::UnlockSpawn, kLockSeconds);
}

void SpawnAlien::UnlockSpawn() { spawnIsLocked_ = false; }

}  // namespace game
