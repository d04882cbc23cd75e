// GotoRoom: the destination trigger.
#include "game/route/GotoRoom.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/route/Route.h"
#include "game/state/Global.h"

namespace game {

void GotoRoom::OnTriggerEnter(const vx::Collider& other) {
  // The tag belongs to the body's object; a child collider of the model counts as the model.
  const vx::Rigidbody* body = other.attachedRigidbody();
  const bool isBus = other.CompareTag("busDirect") || (body && body->CompareTag("busDirect"));
  if (!isBus || loading_ || targetScene.empty()) return;
  loading_ = true;
  // A test drive goes back where it came from, never into the company's room.
  const Global* g = Global::inst.Get();
  vx::SceneManager::LoadScene(g && targetScene == "ControlRoom" ? Route::EndScene(*g) : targetScene);
}

}  // namespace game
