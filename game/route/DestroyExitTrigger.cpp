// DestroyExitTrigger: removal behind the bus.
#include "game/route/DestroyExitTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Removes its object when the body tagged "busDirect" leaves the volume at a larger x. With the
// object at 100, a bus leaving at 120 removes it and one backing out at 90 does not.
void DestroyExitTrigger::OnTriggerExit(const vx::Collider& other) {
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag("busDirect")) return;
  if (body->transform()->position().x > transform()->position().x) vx::Destroy(gameObject());
}

}  // namespace game
