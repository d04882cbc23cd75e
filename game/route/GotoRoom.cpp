// GotoRoom: the destination trigger.
#include "game/route/GotoRoom.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void GotoRoom::OnTriggerEnter(const vx::Collider& other) {
  // The tag belongs to the body's object; a child collider of the model counts as the model.
  const vx::Rigidbody* body = other.attachedRigidbody();
  const bool isBus = other.CompareTag("busDirect") || (body && body->CompareTag("busDirect"));
  if (!isBus || loading_ || targetScene.empty()) return;
  loading_ = true;
  vx::SceneManager::LoadScene(targetScene);
}

}  // namespace game
