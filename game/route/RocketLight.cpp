// RocketLight: x = speed / 4; range 0.3 x, intensity x.
#include "game/route/RocketLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/route/Bus.h"

namespace game {

void RocketLight::Start() {
  bus = vx::FindObjectOfType<Bus>();
  rocket = GetComponent<vx::Light>();
}

void RocketLight::Update() {
  vx::Light* light = rocket.Get();
  if (!light) return;
  // Read anew each frame, so the light falls back to the idle glow once the bus is gone.
  if (const Bus* b = bus.Get()) {
    // At speed 40, x is 10: range 3, intensity 10.
    const float x = b->speed * 0.25f;
    light->range = x * 0.3f;
    light->intensity = x;
  } else {
    light->range = kIdleRange;
    light->intensity = kIdleIntensity;
  }
}

}  // namespace game
