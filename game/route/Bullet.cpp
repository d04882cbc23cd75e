// Bullet: homing, contact and explosion.
#include "game/route/Bullet.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/SoundManager.h"

namespace game {

// StartRocket sets the target and arms the lifetime timer, Update then flies the rocket frame by
// frame, and a contact or the timer ends the flight in Explode. Start hides the explosion only if
// the rocket has not exploded yet, so a late Start can't switch off one already showing.
void Bullet::Start() {
  rb_ = GetComponent<vx::Rigidbody>();
  if (vx::GameObject* e = explosion.Get(); e && !exploded_) e->SetActive(false);
}

void Bullet::StartRocket(vx::GameObject* t) {
  target = t;
  isFlying_ = true;
  // Drawn once per launch, so the rocket keeps to one point relative to the moving target.
  offset_ = {static_cast<float>(vx::Random::Range(-2, 2)), static_cast<float>(vx::Random::Range(6, 8)),
             static_cast<float>(vx::Random::Range(-2, 2))};
  Invoke(&Bullet::Explode, kLifeSeconds);
}

void Bullet::Update() {
  const vx::GameObject* t = target.Get();
  if (!isFlying_ || !t) return;
  const vx::Vec3 aim = t->transform()->position() + offset_;
  const vx::Vec3 here = transform()->position();
  const vx::Vec3 to = aim - here;
  const float dist = to.Length();
  const float step = speed * vx::Time::deltaTime();
  // Already at the aim point: dividing by this distance would give no usable direction.
  if (dist <= 1e-4f) return;
  const vx::Vec3 dir = to * (1 / dist);
  // The last step is shortened to end on the aim point: at speed 60 and a 0.02 s frame the step is
  // 1.2, so from 1 unit away it lands exactly.
  const vx::Vec3 next = dist <= step ? aim : here + dir * step;
  // A rocket with a body moves through it, so the physics sees the move.
  if (vx::Rigidbody* rb = rb_.Get(); rb && rb->isKinematic) rb->MovePosition(next);
  else transform()->SetPosition(next);
  constexpr float kDeg = 57.29578f;  // the rocket's nose (+z) along its flight
  transform()->SetRotation(vx::Quat::Euler(-std::asin(dir.y) * kDeg, std::atan2(dir.x, dir.z) * kDeg, 0));
}

void Bullet::OnCollisionEnter(const vx::Collision&) {
  isFlying_ = false;
  Explode();
}

void Bullet::Explode() {
  // Contact and timer can both arrive here; only the first one counts.
  if (exploded_) return;
  exploded_ = true;
  isFlying_ = false;
  vx::Destroy(gameObject(), kRemoveAfter);
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("ImpactBomb");
  if (vx::GameObject* e = explosion.Get()) {
    // Detached first, or the explosion would be removed together with the rocket.
    e->SetParent(nullptr, true);
    e->SetActive(true);
  }
}

}  // namespace game
