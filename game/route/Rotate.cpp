// Rotate: dt x maxSpeed x f degrees a frame.
#include "game/route/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/route/Bus.h"

namespace game {

void Rotate::Start() { bus = vx::FindObjectOfType<Bus>(); }

void Rotate::Update() {
  const Bus* b = bus.Get();
  const float f = b ? b->speedScale : -1.0f;
  transform()->Rotate({0, vx::Time::deltaTime() * maxSpeed * f, 0});
}

}  // namespace game
