// PlaySoundOnEnter: the body tagged "busDirect" plays `soundID`.
#include "game/route/PlaySoundOnEnter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/SoundManager.h"

namespace game {

// Plays the sound through the shared SoundManager, or nothing when there is none. The tag is read
// from the rigidbody's object if the collider has one, so a child collider of the bus counts too.
void PlaySoundOnEnter::OnTriggerEnter(const vx::Collider& other) {
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag("busDirect")) return;
  if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaySound(soundID);
}

}  // namespace game
