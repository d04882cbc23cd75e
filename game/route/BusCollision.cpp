// BusCollision: what a hit does — sound, damage report, flash.
#include "game/route/BusCollision.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/route/Bus.h"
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
  vx::GameObject* other = collision.gameObject();
  if (!route || !other) return;
  if (other->CompareTag("solidObjects")) {
    // The speed it hit with, before this step's contact took some of it.
    const vx::Vec3 otherVelocity = collision.rigidbody ? collision.rigidbody->velocity() : vx::Vec3{};
    const float hitSpeed = std::max(otherVelocity.x - collision.relativeVelocity.x, 0.0f);
    // While the bus is still sliding off a hit (touching, or just let go), the next contact is
    // part of that hit: it bounces the bus again but costs nothing more.
    const bool sameHit = !contacts_.empty();
    bool known = false;
    for (Contact& c : contacts_)
      if (c.obstacle.Get() == other) {
        c.releasedAt = -1;
        known = true;
      }
    if (!known) contacts_.push_back({other, -1});
    // Something new touched during a hit (a car, then the row behind it): slide towards the
    // clear lane where the bus now is, or the old lane may pin it against the new obstacle.
    if (sameHit && !known) {
      slideTo_ = ClearLaneNear(*other);
      slideFrom_ = other;
    }
    if (!sameHit) {
      Play("collision_" + std::to_string(vx::Random::Range(1, 3)));
      route->BusHit(kObstacleDamage);
      Flash(redScreen_, kRedFlashSeconds);
      slideTo_ = ClearLaneNear(*other);
      slideFrom_ = other;
      blockedSteps_ = 0;
    }
    Push(kBounceBack * hitSpeed);
  } else if (other->CompareTag("bullet")) {
    Play("ImpactBomb");
    route->BusHit(kRocketDamage);
    Flash(orangeScreen_, kOrangeFlashSeconds);
  }
}

float BusCollision::ClearLaneNear(const vx::GameObject& obstacle) const {
  // The obstacles standing level with the one hit, as intervals across the road.
  const vx::Vec3 at = obstacle.transform()->position();
  std::vector<std::pair<float, float>> blocked;
  std::vector<vx::GameObject*> found;
  vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
  for (const vx::GameObject* o : found) {
    // Rows are the standing obstacles and the thing hit; other traffic (anything with a body)
    // drives on and is no part of the row.
    if (!o->activeInHierarchy() || (o != &obstacle && o->GetComponentInParent<vx::Rigidbody>())) continue;
    const vx::Vec3 p = o->transform()->position();
    if (std::fabs(p.x - at.x) > kRowDepth) continue;
    const vx::Collider* c = o->GetComponent<vx::Collider>();
    const vx::ColliderShape shape = c ? c->shape() : vx::ColliderShape{};
    const float half = shape.kind == vx::ColliderShape::Kind::Box ? shape.size.z / 2 : shape.radius;
    blocked.emplace_back(p.z + shape.center.z - half, p.z + shape.center.z + half);
  }
  // The centre of the free stretch wide enough for the bus that is nearest to it.
  std::sort(blocked.begin(), blocked.end());
  const float z = transform()->position().z;
  float best = 0, bestDistance = 1e9f, from = -kRoadHalfWidth;
  blocked.emplace_back(kRoadHalfWidth, kRoadHalfWidth);
  for (const auto& [lo, hi] : blocked) {
    if (lo - from >= kLaneNeeded) {
      const float centre = std::clamp(z, from + kLaneNeeded / 2, lo - kLaneNeeded / 2);
      if (std::fabs(centre - z) < bestDistance) {
        bestDistance = std::fabs(centre - z);
        best = centre;
      }
    }
    from = std::max(from, hi);
  }
  return best;
}

void BusCollision::Push(float backSpeed) {
  vx::Rigidbody* model = GetComponent<vx::Rigidbody>();
  const Bus* bus = vx::FindObjectOfType<Bus>();
  vx::Rigidbody* swing = bus ? bus->GetComponent<vx::Rigidbody>() : nullptr;
  const float dz = slideTo_ - transform()->position().z;
  const float side = dz > 0 ? 1.0f : -1.0f;
  const float aside = std::min(kBounceAside, std::fabs(dz) * 4);  // eases in on the lane
  for (vx::Rigidbody* rb : {model, swing}) {
    if (!rb || rb->isKinematic) continue;
    const vx::Vec3 v = rb->velocity();
    vx::Vec3 wanted = v;
    wanted.x = std::min(v.x, -backSpeed);
    if (v.z * side < aside) wanted.z = side * aside;
    // As an impulse, so the driven body stays moved by forces only.
    if (wanted.x != v.x || wanted.z != v.z) rb->AddForce((wanted - v) * rb->mass, vx::ForceMode::Impulse);
  }
}

void BusCollision::FixedUpdate() {
  const float now = vx::Time::time();
  std::erase_if(contacts_, [now](const Contact& c) {
    return !c.obstacle.Get() || !c.obstacle->activeInHierarchy() || (c.releasedAt >= 0 && now - c.releasedAt > kSameHitSeconds);
  });
  const float z = transform()->position().z;
  const float moved = std::fabs(z - lastZ_);
  lastZ_ = z;
  const bool touching = std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.releasedAt < 0; });
  if (!touching) {
    blockedSteps_ = 0;
    return;
  }
  // The lane was chosen for something no longer touched (a car that drove on), or for a car
  // that has moved since: choose again for what the bus touches now.
  const auto still = std::find_if(contacts_.begin(), contacts_.end(), [this](const Contact& c) {
    return c.releasedAt < 0 && c.obstacle.Get() == slideFrom_.Get();
  });
  if (still != contacts_.end() && still->obstacle->GetComponentInParent<vx::Rigidbody>())
    slideTo_ = ClearLaneNear(*still->obstacle);
  else if (still == contacts_.end())
    for (const Contact& c : contacts_)
      if (c.releasedAt < 0) {
        slideTo_ = ClearLaneNear(*c.obstacle);
        slideFrom_ = c.obstacle;
        break;
      }
  // Still at the row: keep sliding along it to its clear lane; wedged (not moving for a few
  // steps), back off a little on the way.
  blockedSteps_ = moved < kWedgedMove && std::fabs(slideTo_ - z) > 1 ? blockedSteps_ + 1 : 0;
  float back = 0;
  if (blockedSteps_ >= kBlockedSteps) {
    blockedSteps_ = 0;
    back = kWedgedBack;
  }
  Push(back);
}

void BusCollision::OnCollisionExit(const vx::Collision& collision) {
  const vx::GameObject* other = collision.gameObject();
  for (Contact& c : contacts_)
    if (c.obstacle.Get() == other) c.releasedAt = vx::Time::time();
}

void BusCollision::Flash(vx::Ref<vx::GameObject> screen, float seconds) {
  if (vx::GameObject* s = screen.Get()) s->SetActive(true);
  // The flash may be gone by then (the scene is ending): the handle reads empty.
  Invoke([screen] {
    if (vx::GameObject* s = screen.Get()) s->SetActive(false);
  }, seconds);
}

}  // namespace game
