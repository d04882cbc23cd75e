// Bus: the driven body of the route (the object "Swing"). Reads throttle and steering for the
// steering mode, turns them into a force applied at every physics step, keeps the speed state
// and the reverse limiter, and reports police control zones to the trip monitor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/route/SpeedState.h"

namespace vx {
class Rigidbody;
class Slider;
}  // namespace vx

namespace game {

class RouteControls;

class Bus : public vx::Component {
 public:
  float maxForce = 0;       // authored: the force limit; half of it in speed ends the forward state
  float force = 0;          // authored: what currentForce grows by per frame with throttle
  float currentForce = 0;   // only grows, up to maxForce
  int busType = 0;          // catalogue index of the model driven (set by the route)
  float speedScale = 0.5f;  // 0.5 without throttle, else the throttle last taken
  float power = 0;          // forward throttle, 0..1
  float speed = 0;          // the body's x velocity, world units per second
  int steer = 0;            // on-screen steering: -1, 0, +1
  vx::Ref<vx::Slider> thrust;         // authored: the throttle lever, -1..1
  vx::Ref<vx::GameObject> steerButton;  // found by the tag "steerButton"
  // authored, optional: the desktop side of the controls, read at the top of every frame so
  // that a key moves the lever and the force in the same frame
  vx::Ref<RouteControls> controls;

  static constexpr float kSteerForce = 80;      // sideways force per unit of steering
  static constexpr float kReverseLimit = 100;   // reverse thrust is cut above this
  static constexpr float kReverseLockerCap = 102;

  void Start() override;
  void Update() override;       // GetKeys, then speed from the body
  void FixedUpdate() override;  // adds `change` as a continuous force
  void OnTriggerEnter(const vx::Collider& other) override;  // "policeControl" zones

  void SteerLeft(bool pressed);
  void SteerRight(bool pressed);
  void GetKeys();                     // throttle and steering by Global.gameControls
  void ControlBus(float v, float h);  // throttle v and steering h into the force
  void SetAnims(SpeedState spdstate);  // a change is logged and, for model 0, animated
  // The speed the full force holds against the drag of this body and the model hung from it
  // (world units per second); 0 before the bodies are there.
  float TopSpeed() const;

  SpeedState speedstate() const { return speedstate_; }
  float backwardsLocker() const { return backwardsLocker_; }
  vx::Vec3 change() const { return change_; }

 private:
  SpeedState speedstate_ = SpeedState::normal;
  vx::Vec3 change_{};
  float backwardsLocker_ = 0;
  vx::Ref<vx::Rigidbody> rB_;
};

}  // namespace game
