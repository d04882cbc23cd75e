// Bullet: the police's rocket. Started at a target, it flies at a point a little above and
// beside it, explodes on the first contact or after 15 seconds, and leaves its explosion behind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Bullet : public vx::Component {
 public:
  vx::Ref<vx::GameObject> target;
  float speed = 60;                     // authored: units per second
  vx::Ref<vx::GameObject> explosion;    // authored: a child, hidden until the end

  static constexpr float kLifeSeconds = 15;
  static constexpr float kRemoveAfter = 0.02f;

  void Start() override;
  void Update() override;
  void StartRocket(vx::GameObject* t);
  void OnCollisionEnter(const vx::Collision& collision) override;
  void Explode();

  vx::Vec3 offset() const { return offset_; }
  bool isFlying() const { return isFlying_; }

 private:
  vx::Vec3 offset_{};
  bool isFlying_ = false;
  bool exploded_ = false;
  vx::Ref<vx::Rigidbody> rb_;  // its own body, found at start
};

}  // namespace game
