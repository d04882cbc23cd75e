// Car: start velocity, police path, left-behind removal and the ramming pause.
#include "game/route/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
// The object a collider stands for: its body's object when it has one.
const vx::GameObject* BodyObject(const vx::Collider& c) {
  const vx::Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->gameObject() : c.gameObject();
}
}  // namespace

void Car::Start() {
  car_ = GetComponent<vx::NavMeshAgent>();
  if (transform()->position().z > kOncomingZ) {
    opposit = true;
    spd_ = minSpeed;
  } else {
    spd_ = opposit ? minSpeed : -minSpeed;
  }
  if (drive) StartDrive();
}

void Car::StartDrive() {
  vx::NavMeshAgent* agent = car_.Get();
  const float v = spd_ + vx::Random::Range(0.0f, kSpeedSpread);
  if (agent) agent->SetVelocity(vx::Vec3{-1, 0, 0} * v);
}

void Car::SetPathDrive(vx::Vec3 dest, float speed) {
  vx::NavMeshAgent* agent = car_.Get();
  if (!agent) return;
  vx::NavMeshPath path;
  agent->CalculatePath(dest, path);
  if (path.status != vx::NavMeshPathStatus::PathComplete) return;  // only part of the way: keep going as before
  agent->SetPath(path);
  agent->SetSpeed(speed);
}

void Car::EnableNavAgent() {
  if (vx::NavMeshAgent* agent = car_.Get()) agent->SetEnabled(true);
}

void Car::OnTriggerExit(const vx::Collider& other) {
  const vx::GameObject* body = BodyObject(other);
  if (!body || !body->CompareTag("bus") || isPolice) return;
  if (body->transform()->position().x > transform()->position().x) vx::Destroy(gameObject());
}

void Car::OnCollisionEnter(const vx::Collision& collision) {
  const vx::GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
  if (!other || !other->CompareTag("busDirect")) return;
  if (vx::NavMeshAgent* agent = car_.Get()) agent->SetEnabled(false);
  Invoke(&Car::EnableNavAgent, kRamSeconds);
}

}  // namespace game
