// HoverDrift: spin and bob of backdrop objects.
#include "game/frontend/HoverDrift.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

// Start keeps the placed pose, and Update derives each height from it rather than from the last
// frame, so the bob cannot wander; only the spin accumulates.
void HoverDrift::Start() {
  home_ = transform()->localPosition();
  euler_ = transform()->localEulerAngles();
  t_ = phase;
}

void HoverDrift::Update() {
  t_ += vx::Time::deltaTime();
  // Zero or negative bobSeconds gives w = 0 and no bob.
  float w = bobSeconds > 0 ? 2 * std::numbers::pi_v<float> / bobSeconds : 0;
  vx::Vec3 p = home_;
  p.y += std::sin(t_ * w) * bobHeight;
  transform()->SetLocalPosition(p);
  euler_.y = std::fmod(euler_.y + spinDegreesPerSecond * vx::Time::deltaTime(), 360.0f);
  transform()->SetLocalEulerAngles(euler_);
}

}  // namespace game
