// BusCollision: on the bus model's body. Obstacle and rocket hits play their sound, report
// the damage to the trip monitor and flash the screen red or orange; an obstacle also bounces
// the bus back and aside.
#pragma once

#include <vector>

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
  // An obstacle hit throws the bus back and aside (both its bodies) towards the clear lane of
  // the obstacle's row, and it slides along the row while it still touches it: the hit costs
  // time, never the trip.
  static constexpr float kBounceBack = 0.2f;    // of the forward speed, backwards
  static constexpr float kBounceAside = 24;     // units per second across the road
  static constexpr float kRowDepth = 12;        // obstacles this close along the road form a row
  static constexpr float kRoadHalfWidth = 30;   // the street between its walls
  static constexpr float kLaneNeeded = 9;       // the bus's width and a margin
  // Touching an obstacle again within this time of letting go of the last one is the same hit.
  static constexpr float kSameHitSeconds = 1.0f;
  static constexpr int kBlockedSteps = 3;
  static constexpr float kWedgedMove = 0.05f;  // less than this across the road in a step: stuck
  static constexpr float kWedgedBack = 12;     // units per second backwards out of a wedge

  void Start() override;  // finds and hides the flashes, finds the trip monitor
  void OnCollisionEnter(const vx::Collision& collision) override;
  void OnCollisionExit(const vx::Collision& collision) override;
  void FixedUpdate() override;  // slides the bus off an obstacle it still touches

 private:
  void Flash(vx::Ref<vx::GameObject> screen, float seconds);
  float ClearLaneNear(const vx::GameObject& obstacle) const;  // z of the nearest free lane of its row
  void Push(float backSpeed);  // towards slideTo_, and backwards at least backSpeed
  struct Contact {
    vx::Ref<vx::GameObject> obstacle;
    float releasedAt = -1;  // time of the contact's end; -1 while touching
  };
  std::vector<Contact> contacts_;  // obstacles touched now or a moment ago
  float slideTo_ = 0;              // the lane the bus slides to
  vx::Ref<vx::GameObject> slideFrom_;  // what that lane was chosen for
  int blockedSteps_ = 0;           // steps in a row in which sliding did not move it
  float lastZ_ = 0;                // across the road at the step before
  vx::Ref<vx::GameObject> redScreen_, orangeScreen_;
  vx::Ref<UIRoute> route_;
};

}  // namespace game
