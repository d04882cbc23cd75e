// Collision: what a collision callback learns about the contact — the other object, its
// collider and body, one contact point with its normal, and the relative velocity.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class Collider;
class Rigidbody;

struct Collision {
  Ref<GameObject> other;           // the object carrying the other collider
  Collider* collider = nullptr;    // the other collider (valid during the callback)
  Rigidbody* rigidbody = nullptr;  // the other collider's body, nullptr for a static collider
  Vec3 point{};                    // a world point of the contact (the deepest one of the pair)
  Vec3 normal{};                   // unit normal at the point, pointing from the other towards this
  Vec3 relativeVelocity{};         // the other's velocity minus this one's, before the step

  GameObject* gameObject() const { return other.Get(); }
  Transform* transform() const { return other ? other->transform() : nullptr; }
};

}  // namespace vx
