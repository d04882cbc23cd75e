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
#include "engine/render/MeshRenderer.h"
#include "game/route/CarSpawner.h"

namespace game {

namespace {
// The object a collider stands for: its body's object when it has one.
const vx::GameObject* BodyObject(const vx::Collider& c) {
  const vx::Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->gameObject() : c.gameObject();
}
}  // namespace

// Its models are listed while it is being built (an instantiated car wakes once its whole tree
// stands), not at its first parking: a car built during a drive parks in a later, steady frame.
void Car::Awake() { gameObject()->GetComponentsInChildren(renderers_); }

void Car::Start() {
  authoredOpposit_ = opposit;
  started_ = true;
  if (!parked_) Begin();
}

void Car::Restart() {
  if (parked_) {
    parked_ = false;
    if (vx::Rigidbody* rb = GetComponent<vx::Rigidbody>()) {
      rb->isKinematic = false;  // its agent takes it again
      rb->Teleported();         // from the parking spot, not through the road
    }
    for (vx::MeshRenderer* mr : renderers_) mr->SetEnabled(true);
  }
  if (!started_) return;  // its first Start is still to come
  opposit = authoredOpposit_;
  if (vx::Rigidbody* rb = GetComponent<vx::Rigidbody>()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  // The agent joins now, as a new car's would; the start itself waits for the next frame, where
  // a new car's Start would run, so the traffic plays out as it did with new cars.
  if (vx::NavMeshAgent* agent = GetComponent<vx::NavMeshAgent>()) agent->SetEnabled(true);
  restartPending_ = true;
}

void Car::FixedUpdate() { FinishRestart(); }
void Car::Update() { FinishRestart(); }

void Car::FinishRestart() {
  if (!restartPending_) return;
  restartPending_ = false;
  Begin();
}

void Car::Begin() {
  car_ = GetComponent<vx::NavMeshAgent>();
  if (vx::NavMeshAgent* agent = car_.Get()) agent->SetEnabled(true);  // a ram's pause may have been cut short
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
  if (parked_) return;  // put away during a ram's pause
  if (vx::NavMeshAgent* agent = car_.Get()) agent->SetEnabled(true);
}

void Car::OnTriggerExit(const vx::Collider& other) {
  const vx::GameObject* body = BodyObject(other);
  if (!body || !body->CompareTag("bus") || isPolice) return;
  if (body->transform()->position().x > transform()->position().x) Remove();
}

void Car::Park(vx::Vec3 spot) {
  parked_ = true;
  restartPending_ = false;
  if (vx::NavMeshAgent* agent = GetComponent<vx::NavMeshAgent>()) agent->SetEnabled(false);
  for (vx::MeshRenderer* mr : renderers_) mr->SetEnabled(false);
  if (vx::Rigidbody* rb = GetComponent<vx::Rigidbody>()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    rb->isKinematic = true;  // parked it follows its Transform: to the spot now, and nowhere after
    rb->Teleported();
  }
  transform()->SetPosition(spot);
}

void Car::Remove() {
  if (CarSpawner* spawner = pool.Get()) spawner->Release(gameObject());
  else vx::Destroy(gameObject());
}

void Car::OnCollisionEnter(const vx::Collision& collision) {
  const vx::GameObject* other = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
  if (!other || !other->CompareTag("busDirect")) return;
  if (vx::NavMeshAgent* agent = car_.Get()) agent->SetEnabled(false);
  Invoke(&Car::EnableNavAgent, kRamSeconds);
}

}  // namespace game
