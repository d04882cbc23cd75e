// BusCollision: what a hit does — sound, damage report, flash.
#include "game/route/BusCollision.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "game/route/UIRoute.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
void Play(const std::string& name) {
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound(name);
}
}  // namespace

void BusCollision::Start() {
  if (vx::GameObject* red = vx::GameObject::FindWithTag("redScreen")) {
    redScreen_ = red;
    red->SetActive(false);
  }
  if (vx::GameObject* orange = vx::GameObject::FindWithTag("orangeScreen")) {
    orangeScreen_ = orange;
    orange->SetActive(false);
  }
  route_ = vx::FindObjectOfType<UIRoute>();
}

void BusCollision::OnCollisionEnter(const vx::Collision& collision) {
  UIRoute* route = route_.Get();
  const vx::GameObject* other = collision.gameObject();
  if (!route || !other) return;
  if (other->CompareTag("solidObjects")) {
    Play("collision_" + std::to_string(vx::Random::Range(1, 3)));
    route->BusHit(kObstacleDamage);
    Flash(redScreen_, kRedFlashSeconds);
  } else if (other->CompareTag("bullet")) {
    Play("ImpactBomb");
    route->BusHit(kRocketDamage);
    Flash(orangeScreen_, kOrangeFlashSeconds);
  }
}

void BusCollision::Flash(vx::Ref<vx::GameObject> screen, float seconds) {
  if (vx::GameObject* s = screen.Get()) s->SetActive(true);
  // The flash may be gone by then (the scene is ending): the handle reads empty.
  Invoke([screen] {
    if (vx::GameObject* s = screen.Get()) s->SetActive(false);
  }, seconds);
}

}  // namespace game
