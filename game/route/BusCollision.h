// BusCollision: on the bus model's body. Obstacle and rocket hits play their sound, report
// the damage to the trip monitor and flash the screen red or orange. Every new contact is a
// hit; a contact that persists is not (the physics raises one enter per touching pair). The
// bus is never moved here: the contact itself stops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class UIRoute;

class BusCollision : public vx::Component {
 public:
  static constexpr int kObstacleDamage = 2;
  static constexpr int kRocketDamage = 10;
  static constexpr float kRedFlashSeconds = 0.25f;
  static constexpr float kOrangeFlashSeconds = 0.35f;

  void Start() override;  // finds and hides the flashes, finds the trip monitor
  void OnCollisionEnter(const vx::Collision& collision) override;

 private:
  void Flash(vx::Ref<vx::GameObject> screen, float seconds);
  vx::Ref<vx::GameObject> redScreen_, orangeScreen_;
  vx::Ref<UIRoute> route_;
};

}  // namespace game
