// Bus: steering modes, the force ramp, the reverse limiter and the speed states.
#include "game/route/Bus.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/route/GalaxyMachine.h"
#include "game/route/RouteControls.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/route/UIRoute.h"
#include "game/state/Global.h"

namespace game {

// Once a frame Update polls the controls, GetKeys picks throttle and steering for the current
// mode, and ControlBus turns them into the force kept in change_. FixedUpdate applies that stored
// force at each physics step, however many fall between two frames. The speed is read from the
// body after the controls, so ControlBus decides with the value of the frame before.
const char* SpeedStateName(SpeedState s) {
  switch (s) {
    case SpeedState::backwards: return "backwards";
    case SpeedState::normal: return "normal";
    case SpeedState::forward: return "forward";
    case SpeedState::fast: return "fast";
    case SpeedState::veryfast: return "veryfast";
  }
  return "?";
}

void Bus::Start() {
  rB_ = GetComponent<vx::Rigidbody>();
  speedstate_ = SpeedState::normal;  // directly: the animations keep their authored start
  speedScale = 0.5f;
  steerButton = vx::GameObject::FindWithTag("steerButton");
  Global* g = Global::inst.Get();
  if (g && g->gameControls == GameControls::androidGyro) {
    vx::Input::EnsureInstalled();  // the gravity sensor (or its emulation) comes with the input
    if (vx::GameObject* b = steerButton.Get()) b->SetActive(false);
  }
}

void Bus::Update() {
  if (RouteControls* c = controls.Get()) c->Poll();  // keys and buttons first: same frame
  GetKeys();
  if (vx::Rigidbody* rb = rB_.Get()) speed = rb->velocity().x;
}

void Bus::FixedUpdate() {
  if (vx::Rigidbody* rb = rB_.Get()) rb->AddForce(change_, vx::ForceMode::Force);
}

void Bus::OnTriggerEnter(const vx::Collider& other) {
  if (!other.CompareTag("policeControl")) return;
  if (UIRoute* route = vx::FindObjectOfType<UIRoute>()) route->SetPoliceControl(true);
}

// The side pressed first wins: while steer is 1, a left press is ignored and a left release
// changes nothing. Releasing the winning side centres the steering, even if the other button is
// still held, until that one reports a press again.
void Bus::SteerLeft(bool pressed) {
  if (pressed) {
    if (steer != 1) steer = -1;
  } else if (steer == -1) {
    steer = 0;
  }
}

void Bus::SteerRight(bool pressed) {
  if (pressed) {
    if (steer != -1) steer = 1;
  } else if (steer == 1) {
    steer = 0;
  }
}

void Bus::GetKeys() {
  float h = 0, v = 0;
  const Global* g = Global::inst.Get();
  // Without the game state the on-screen buttons and the lever drive.
  const GameControls mode = g ? g->gameControls : GameControls::androidButton;
  const vx::Slider* lever = thrust.Get();
  switch (mode) {
    case GameControls::androidButton:
      h = static_cast<float>(steer);
      v = lever ? lever->value() : 0;
      break;
    case GameControls::androidGyro:
      h = 2 * vx::Input::gravity().x;
      v = lever ? lever->value() : 0;
      break;
    case GameControls::windowsAndroidExtern:
      h = vx::Input::GetAxis("Horizontal");
      v = vx::Input::GetAxis("Vertical");
      break;
    default:  // an unknown mode drives nothing
      break;
  }
  // A replay drives with what was read here when the trip was recorded.
  if (!TripReplay::Feed(v, h)) TripRecorder::NoteInput(v, h);
  // Taken before ControlBus, so it shows the throttle asked for, even when that is cut there.
  power = v > 0 ? v : 0;
  ControlBus(v, h);
}

// Without throttle the forward force drops to zero but currentForce stays, so the next throttle
// starts from the strength already built up.
void Bus::ControlBus(float v, float h) {
  change_.z = h == 0 ? 0 : -kSteerForce * h;  // steering right pushes towards -z
  if (v == 0) {
    if (speedstate_ != SpeedState::normal) {
      SetAnims(SpeedState::normal);
      speedScale = 0.5f;
    }
  } else {
    if (v < 0) {
      SetAnims(SpeedState::backwards);
      speedScale = v;
      // v is negative here, so this raises the count. At full reverse while rolling backwards it
      // gains 1 per frame; at 101 it is above the limit and the thrust becomes 0, and at 102 it
      // stops growing.
      if (speed < 0 && backwardsLocker_ < kReverseLockerCap) backwardsLocker_ -= v;
      if (backwardsLocker_ > kReverseLimit) v = 0;
    } else if (speed < maxForce * 0.5f) {
      SetAnims(SpeedState::forward);
      speedScale = v;
      // Driving forward works the reverse count down again, by the throttle per frame.
      if (speed > 0 && backwardsLocker_ > 0) backwardsLocker_ -= v;
    }
    // Grows with throttle in either direction: with force 5 and maxForce 200 the full force is
    // reached after 40 frames.
    currentForce = std::min(currentForce + force, maxForce);
  }
  if (currentForce > 0) change_.x = v * currentForce;
}

// At a steady speed the drag equals the push, so speed is force over resistance. A maxForce of 200
// against bodies of mass 10 with drag 0.5 and mass 5 with drag 1 gives 200 / (5 + 5) = 20. Without
// any drag there is no such speed and the result is 0.
float Bus::TopSpeed() const {
  const vx::Rigidbody* own = GetComponent<vx::Rigidbody>();
  if (!own) return 0;
  float resistance = own->mass * own->drag;  // the drag force per unit of speed
  if (const auto* joint = GetComponent<vx::ConfigurableJoint>())
    if (const vx::Rigidbody* model = joint->connectedBody.Get()) resistance += model->mass * model->drag;
  return resistance > 0 ? maxForce / resistance : 0;
}

void Bus::SetAnims(SpeedState spdstate) {
  // ControlBus calls this every frame under throttle; returning here keeps the log and the scene
  // search to real changes.
  if (spdstate == speedstate_) return;
  speedstate_ = spdstate;
  vx::Log::Debug("Speedstate: ", SpeedStateName(speedstate_));
  if (busType != 0) return;  // only the first model drives the galaxy machine
  if (GalaxyMachine* machine = vx::FindObjectOfType<GalaxyMachine>()) machine->SetAnims(static_cast<int>(speedstate_));
}

}  // namespace game
