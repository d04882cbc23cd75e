// Balloon: the lift, once a frame.
#include "game/route/Balloon.h"

#include "engine/core/GameObject.h"

namespace game {

void Balloon::Start() { rb = GetComponent<vx::Rigidbody>(); }

void Balloon::Update() {
  if (vx::Rigidbody* body = rb.Get()) body->AddForce({0, kLift, 0});
}

}  // namespace game
