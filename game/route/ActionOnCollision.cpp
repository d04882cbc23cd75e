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
  // No copy of the list: an action that removes this very object only marks it (it goes at the
  // end of the frame), and the actions are set when the route is built, never while they run.
  for (size_t i = 0; i < actionEvent.size(); ++i)
    if (actionEvent[i]) actionEvent[i]();
}

}  // namespace game
