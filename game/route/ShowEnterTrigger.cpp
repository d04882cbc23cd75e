// ShowEnterTrigger: hidden at start, shown for the body tagged "bus".
#include "game/route/ShowEnterTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ShowEnterTrigger::Start() {
  if (vx::GameObject* g = showObject.Get()) g->SetActive(false);
}

void ShowEnterTrigger::OnTriggerEnter(const vx::Collider& other) {
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag("bus")) return;
  if (vx::GameObject* g = showObject.Get()) g->SetActive(true);
}

}  // namespace game
