// Exhaust: limit = speed truncated toward zero.
#include "game/route/Exhaust.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/route/Bus.h"

namespace game {

void Exhaust::Start() {
  bus = vx::FindObjectOfType<Bus>();
  exhaustBubbles = GetComponent<vx::ParticleSystem>();
  if (vx::ParticleSystem* ps = exhaustBubbles.Get()) {
    const int limit = ps->maxParticles;
    ps->maxParticles = std::max(limit, kReserve);
    ps->Emit(0);  // sizes the store
    ps->maxParticles = limit;
  }
  Update();  // the limit holds from the system's first frame
}

void Exhaust::Update() {
  const Bus* b = bus.Get();
  vx::ParticleSystem* ps = exhaustBubbles.Get();
  if (!b || !ps) return;
  // A bus rolling backwards has a negative speed: no bubbles rather than a negative limit.
  ps->maxParticles = std::max(static_cast<int>(b->speed), 0);
}

}  // namespace game
