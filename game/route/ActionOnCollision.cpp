// ActionOnCollision: tag match, then the actions in order.
#include "game/route/ActionOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ActionOnCollision::OnTriggerEnter(const vx::Collider& other) {
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag(otherTag)) return;
  // A copy: an action may remove this very object.
  const std::vector<std::function<void()>> actions = actionEvent;
  for (const auto& a : actions)
    if (a) a();
}

}  // namespace game
