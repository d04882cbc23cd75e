// Alien: the push, the hit and the end.
#include "game/route/Alien.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/route/AlienPool.h"
#include "game/route/Blitzer.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
// The body's object when the collider belongs to one (a child collider of a model), else the
// collider's own object.
const vx::GameObject* BodyOf(const vx::GameObject* go, const vx::Rigidbody* rb) {
  return rb && rb->gameObject() ? rb->gameObject() : go;
}
bool Tagged(const vx::GameObject* a, const vx::GameObject* b, const char* tag) {
  return (a && a->CompareTag(tag)) || (b && b->CompareTag(tag));
}
}  // namespace

void Alien::Start() {
  rb_ = GetComponent<vx::Rigidbody>();
  if (!armed_) Arm(kLifeSeconds);
}

void Alien::Restart() {
  ++life_;
  hit_ = false;
  blitzer = nullptr;
  armed_ = false;
  Arm(kLifeSeconds);
}

void Alien::Arm(float seconds) {
  armed_ = true;
  const unsigned life = life_;
  Alien* self = this;
  Invoke([self, life] {
    if (self->life_ == life) self->Die();
  }, seconds);
}

void Alien::Update() {
  if (vx::Rigidbody* rb = rb_.Get()) rb->AddForce({0, 0, -speed});
}

void Alien::SetBlitzer(Blitzer* b) { blitzer = b; }

void Alien::OnCollisionEnter(const vx::Collision& collision) {
  const vx::GameObject* other = collision.gameObject();
  const vx::GameObject* body = BodyOf(other, collision.rigidbody);
  if (Tagged(other, body, "busDirect")) {
    if (Blitzer* cam = blitzer.Get()) {
      hit_ = true;
      cam->TakePicture();
      if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound(vx::Random::Range(1, 3) == 1 ? "aua_1" : "aua_2");
      Arm(kDieAfterHit);
    }
  }
  if (Tagged(other, body, "die")) Die();
}

void Alien::OnTriggerEnter(const vx::Collider& other) {
  if (other.gameObject() && other.gameObject()->CompareTag("die")) Die();
}

void Alien::Die() {
  ++life_;  // whatever else was scheduled for this life is void
  if (AlienPool* p = pool.Get()) p->Release(this);
  else vx::Destroy(gameObject());
}

}  // namespace game
