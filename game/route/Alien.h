// Alien: a creature dropped onto the road by a spawn point. It is pushed across the road every
// frame and lives 3 seconds at most; run over by the bus it is photographed by its spawn point's
// speed camera (a fine like speeding), cries out and is gone 0.2 s later. Anything tagged "die"
// removes it at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/route/Blitzer.h"

namespace game {


class AlienPool;

class Alien : public vx::Component {
 public:
  vx::Ref<Blitzer> blitzer;           // set by the spawn point; without one a hit is not fined
  vx::Ref<AlienPool> pool;            // set by the pool that made it: it goes back there instead of away
  static constexpr float speed = 30;  // the push towards -z, added every frame

  static constexpr float kLifeSeconds = 3;
  static constexpr float kDieAfterHit = 0.2f;

  void Start() override;   // schedules the end of its life
  // A new life for a pooled copy taken again: not hit, no camera yet, three seconds to live.
  void Restart();
  void Update() override;  // the push across the road
  void OnCollisionEnter(const vx::Collision& collision) override;
  void OnTriggerEnter(const vx::Collider& other) override;
  void Die();
  void SetBlitzer(Blitzer* b);

  // Whether it has hit the bus with a camera set (and is about to go).
  bool hit() const { return hit_; }

 private:
  void Arm(float seconds);  // the end of this life after `seconds`

  bool hit_ = false;
  bool armed_ = false;      // its life's end is scheduled
  unsigned life_ = 0;       // which life a scheduled end belongs to: a parked copy's old timers pass
  vx::Ref<vx::Rigidbody> rb_;  // its own body, found at start
};

}  // namespace game
