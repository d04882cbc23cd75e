// Shared scaffolding of the physics tests: a runtime, builders for grounds and bodies, and a
// component that records every contact callback it hears.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace vx::test {

using Journal = std::vector<std::string>;

// Writes "label.Event:otherName" for each callback; hooks let a test act inside a callback.
class ContactProbe : public Component {
 public:
  ContactProbe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    lastEnter = c;
    Note("CollisionEnter", c.gameObject());
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExits;
    Note("CollisionExit", c.gameObject());
  }
  void OnTriggerEnter(const Collider& other) override {
    ++triggerEnters;
    Note("TriggerEnter", other.gameObject());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(const Collider& other) override {
    ++triggerExits;
    Note("TriggerExit", other.gameObject());
  }
  int collisionEnters = 0, collisionExits = 0, triggerEnters = 0, triggerExits = 0;
  Collision lastEnter;
  std::function<void(const Collision&)> onCollisionEnter;
  std::function<void(const Collider&)> onTriggerEnter;

 private:
  void Note(const char* what, GameObject* other) {
    if (journal_) journal_->push_back(label_ + "." + what + ":" + (other ? other->name() : "?"));
  }
  Journal* journal_;
  std::string label_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  // A static box whose top face is at y = top.
  GameObject* Ground(float top = 0, Vec3 size = {40, 1, 40}) {
    GameObject* g = GameObject::Create("ground");
    g->transform()->SetPosition({0, top - size.y / 2, 0});
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  Rigidbody* Ball(std::string name, Vec3 at, float radius = 0.5f) {
    GameObject* g = GameObject::Create(std::move(name));
    g->transform()->SetPosition(at);
    g->AddComponent<SphereCollider>()->radius = radius;
    return g->AddComponent<Rigidbody>();
  }
  Rigidbody* Crate(std::string name, Vec3 at, Vec3 size = Vec3::One()) {
    GameObject* g = GameObject::Create(std::move(name));
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g->AddComponent<Rigidbody>();
  }
  // Runs exactly n fixed steps (one per frame).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(Time::fixedDeltaTime());
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += kFrame) rt.Frame(kFrame);
  }
  PhysicsWorld& World() { return Physics::WorldOf(rt.activeScene()); }

  Journal journal;  // outlives the runtime, whose teardown may still write to it
  Runtime rt;
};

inline int CountOf(const Journal& j, const std::string& entry) {
  int n = 0;
  for (const auto& e : j) n += e == entry;
  return n;
}

}  // namespace vx::test
