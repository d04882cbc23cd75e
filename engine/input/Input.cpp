// Input: state tables behind the static API. Events set "held" at once and latch a pending
// edge; Update() publishes the latched edges for exactly one frame, so a press and release
// between two frames still reads as one down edge and one up edge.
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/InputBindings.h"
#include "engine/core/PlatformEvents.h"

namespace vx {
namespace {

// Turns platform events and test hooks into input state that can be polled once a frame.
// HandleEvent and the Set hooks write into one shared State, Update publishes edges and moves the
// smoothed axes and the tilt, and the getters read the result. Key, button and axis names are
// looked up in the current InputBindings table at each query, so a remapping takes effect without
// a reset. EnsureInstalled ties Update to the running Runtime, and most entry points call it
// first.
struct Switch {
  bool held = false, pendingDown = false, pendingUp = false, down = false, up = false;
  // Only a change of state latches an edge, so a second down while the key is held adds nothing.
  void Set(bool d) {
    if (d == held) return;
    held = d;
    (d ? pendingDown : pendingUp) = true;
  }
  // Runs once per frame. After a press and release between two frames, held is false while down
  // and up are both true, which is why the held queries also test down.
  void Advance() {
    down = pendingDown;
    up = pendingUp;
    pendingDown = pendingUp = false;
  }
};

// Keys are stored under lower-case names, pad buttons and axes under the names as reported. The
// transparent std::less<> lets find take a string_view without building a string.
struct State {
  std::map<std::string, Switch, std::less<>> keys, pad;
  std::map<std::string, float, std::less<>> padAxes, smoothed, overrides;
  Switch mouse[3];
  Vec2 mousePos, pendingWheel, wheel;
  float tilt = 0;
  std::optional<float> tiltOverride;
  std::optional<Vec3> sensor;
};

State& S() {
  static State s;
  return s;
}

// Names must pass through here before they meet the key map, both when stored and when looked up;
// otherwise "Left Ctrl" from a binding would miss the stored "left ctrl".
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (out == "enter") out = "return";
  return out;
}

std::weak_ptr<int> gInstalledToken;  // expires with the runtime that holds the hook
bool gSubscribed = false;

// Uses find instead of operator[], so asking about a key never adds it to the map. Null means no
// event or hook has named it since the last reset.
const Switch* Find(const std::map<std::string, Switch, std::less<>>& m, const std::string& k) {
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}
bool KeyHeld(const std::string& lowerName) {
  const Switch* s = Find(S().keys, lowerName);
  return s && (s->held || s->down);
}
bool PadHeld(const std::string& name) {
  const Switch* s = Find(S().pad, name);
  return s && (s->held || s->down);
}
bool AnyHeld(const std::vector<std::string>& keys, const std::vector<std::string>& pad) {
  for (const auto& k : keys)
    if (KeyHeld(Lower(k))) return true;
  for (const auto& p : pad)
    if (PadHeld(p)) return true;
  return false;
}

// Rescales what lies beyond the dead zone so the output starts from 0 at its edge instead of
// jumping. With dz 0.19, an input of 0.5 gives 0.31 / 0.81, about 0.38, and -0.5 gives the same
// with a minus sign. The min keeps the result within 1.
float DeadZoned(float v, float dz) {
  float a = std::fabs(v);
  if (a <= dz) return 0;
  return std::copysign(std::min(1.0f, (a - dz) / (1 - dz)), v);
}

// Opposite directions held together cancel to 0; several keys for one direction still count as 1.
float KeyRaw(const AxisBinding& a) {
  return (AnyHeld(a.positiveKeys, a.padPositive) ? 1.0f : 0.0f) -
         (AnyHeld(a.negativeKeys, a.padNegative) ? 1.0f : 0.0f);
}

float StickValue(const AxisBinding& a) {
  if (a.padAxis.empty()) return 0;
  auto it = S().padAxes.find(a.padAxis);
  float v = it == S().padAxes.end() ? 0 : it->second;
  return DeadZoned(a.invertPad ? -v : v, a.deadZone);
}

// Lands exactly on the target when it is within one step, so a ramp neither overshoots nor jitters
// around it.
float StepToward(float v, float target, float step) {
  if (std::fabs(target - v) <= step) return target;
  return v + std::copysign(step, target - v);
}

float LargerMagnitude(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

}  // namespace

void Input::EnsureInstalled() {
  if (!gSubscribed) {
    gSubscribed = true;
    PlatformEvents::Subscribe([](const PlatformEvent& e) { HandleEvent(e); });
  }
  Runtime* rt = Runtime::Current();
  // Without a runtime there is nothing to hook into, and a later call tries again. A live token
  // means this runtime already has the hook.
  if (!rt || !gInstalledToken.expired()) return;
  // Clears what the previous runtime left behind, so its held keys and overrides do not leak into
  // the new one.
  Reset();
  auto token = std::make_shared<int>(0);
  gInstalledToken = token;
  // The hook's copy becomes the token's only owner once this function returns. When the runtime
  // drops the hook, the weak pointer expires and the next call installs again.
  rt->AddHook(FramePhase::Input, [token] { Update(Runtime::Get().time().unscaledDeltaTime); });
}

// Bindings and the event subscription live outside State and are kept.
void Input::Reset() { S() = State{}; }

void Input::HandleEvent(const PlatformEvent& e) {
  State& s = S();
  switch (e.type) {
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp:
      // Auto-repeat is dropped: after FocusLost has forced a key up, a repeat would otherwise
      // count as a fresh press.
      if (!e.repeat) s.keys[Lower(e.Name())].Set(e.type == PlatformEventType::KeyDown);
      break;
    case PlatformEventType::MouseMove: s.mousePos = {e.x, e.y}; break;
    case PlatformEventType::MouseButtonDown:
    case PlatformEventType::MouseButtonUp:
      s.mousePos = {e.x, e.y};
      if (e.button >= 0 && e.button < 3) s.mouse[e.button].Set(e.type == PlatformEventType::MouseButtonDown);
      break;
    case PlatformEventType::MouseWheel:
      // Adds up, because several wheel events can arrive before the next Update.
      s.pendingWheel = s.pendingWheel + Vec2{e.wheelX, e.wheelY};
      break;
    case PlatformEventType::ControllerButtonDown:
    case PlatformEventType::ControllerButtonUp:
      s.pad[std::string(e.Name())].Set(e.type == PlatformEventType::ControllerButtonDown);
      break;
    case PlatformEventType::ControllerAxis: s.padAxes[std::string(e.Name())] = e.value; break;
    case PlatformEventType::FocusLost:
      // Keys released while the window is away never report their up event.
      for (auto& [name, k] : s.keys) k.Set(false);
      for (auto& b : s.mouse) b.Set(false);
      break;
    default: break;
  }
}

void Input::Update(float dt) {
  State& s = S();
  // Edges are published before the axes and tilt are computed, so a key tapped between frames
  // still moves them in this frame.
  for (auto& [n, k] : s.keys) k.Advance();
  for (auto& [n, p] : s.pad) p.Advance();
  for (auto& m : s.mouse) m.Advance();
  s.wheel = s.pendingWheel;
  s.pendingWheel = {};

  for (const auto& a : InputBindings::Current().axes) {
    // The first use of an axis creates its entry at 0.
    float& v = s.smoothed[a.name];
    float target = KeyRaw(a);
    if (target != 0) {
      // Going from 0.6 to the opposite key restarts at 0 instead of first ramping down through
      // 0.6.
      if (a.snap && v != 0 && (v > 0) != (target > 0)) v = 0;
      // At sensitivity 3 and a dt of 1/60 s the step is 0.05, so a held key takes about 20 frames
      // from 0 to 1.
      v = StepToward(v, target, a.sensitivity * dt);
    } else {
      v = StepToward(v, 0, a.gravity * dt);
    }
  }

  const TiltBinding& tb = InputBindings::Current().tilt;
  float target;
  // An override replaces keys and stick as the target, but the easing below still applies.
  if (s.tiltOverride) {
    target = *s.tiltOverride;
  } else {
    target = (AnyHeld(tb.rightKeys, {}) ? 1.0f : 0.0f) - (AnyHeld(tb.leftKeys, {}) ? 1.0f : 0.0f);
    auto it = s.padAxes.find(tb.padAxis);
    if (it != s.padAxes.end()) target = LargerMagnitude(target, DeadZoned(it->second, 0.19f));
  }
  target = Clamp(target, -1, 1);
  // Exponential easing covers the same distance over a given time whatever the frame rate. With
  // easeRate 6 and dt 1/60 s, each frame closes about 9.5% of the gap.
  s.tilt += (target - s.tilt) * (1 - std::exp(-tb.easeRate * dt));
  // The easing only approaches its target, so the last sliver is closed here.
  if (std::fabs(target - s.tilt) < 1e-4f) s.tilt = target;
}

// If several keys went down together, the first in the map's name order wins. The name is
// lower-case; BindingRemap::KeyName turns it into the spelling the bindings use.
std::string Input::KeyPressedThisFrame() {
  EnsureInstalled();
  for (const auto& [name, k] : S().keys)
    if (k.down) return name;
  return "";
}

std::string Input::PadButtonPressedThisFrame() {
  EnsureInstalled();
  for (const auto& [name, p] : S().pad)
    if (p.down) return name;
  return "";
}

float Input::GetAxis(std::string_view name) {
  EnsureInstalled();
  State& s = S();
  // An override wins even for a name that has no binding.
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
  const AxisBinding* a = InputBindings::Current().FindAxis(std::string(name));
  if (!a) return 0;
  auto it = s.smoothed.find(name);
  // Keys and stick are not added; the stronger one wins, and the ramped key value wins a tie.
  return LargerMagnitude(it == s.smoothed.end() ? 0 : it->second, StickValue(*a));
}

float Input::GetAxisRaw(std::string_view name) {
  EnsureInstalled();
  State& s = S();
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return it->second;
  const AxisBinding* a = InputBindings::Current().FindAxis(std::string(name));
  if (!a) return 0;
  // Reads the keys directly, without the ramp, so it reaches 1 in the frame of the press.
  return LargerMagnitude(KeyRaw(*a), StickValue(*a));
}

namespace {
// Applies the test to each bound switch on its own. Edges therefore belong to switches, not to the
// button as a whole: pressing Left Ctrl while Space is held makes Fire1 report down again.
template <class Pred> bool AnyButtonSwitch(std::string_view name, Pred pred) {
  const ButtonBinding* b = InputBindings::Current().FindButton(std::string(name));
  if (!b) return false;
  State& s = S();
  for (const auto& k : b->keys)
    if (const Switch* sw = Find(s.keys, Lower(k)); sw && pred(*sw)) return true;
  for (int m : b->mouseButtons)
    if (m >= 0 && m < 3 && pred(s.mouse[m])) return true;
  for (const auto& p : b->padButtons)
    if (const Switch* sw = Find(s.pad, p); sw && pred(*sw)) return true;
  return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
  EnsureInstalled();
  return AnyButtonSwitch(name, [](const Switch& s) { return s.held || s.down; });
}
bool Input::GetButtonDown(std::string_view name) {
  EnsureInstalled();
  return AnyButtonSwitch(name, [](const Switch& s) { return s.down; });
}
bool Input::GetButtonUp(std::string_view name) {
  EnsureInstalled();
  return AnyButtonSwitch(name, [](const Switch& s) { return s.up; });
}

bool Input::GetKey(std::string_view key) {
  EnsureInstalled();
  return KeyHeld(Lower(key));
}
bool Input::GetKeyDown(std::string_view key) {
  EnsureInstalled();
  const Switch* s = Find(S().keys, Lower(key));
  return s && s->down;
}
bool Input::GetKeyUp(std::string_view key) {
  EnsureInstalled();
  const Switch* s = Find(S().keys, Lower(key));
  return s && s->up;
}
bool Input::GetPadButton(std::string_view button) {
  EnsureInstalled();
  return PadHeld(std::string(button));
}
bool Input::GetPadButtonDown(std::string_view button) {
  EnsureInstalled();
  const Switch* s = Find(S().pad, std::string(button));
  return s && s->down;
}
float Input::GetPadAxis(std::string_view axis) {
  EnsureInstalled();
  auto it = S().padAxes.find(axis);
  return it == S().padAxes.end() ? 0 : it->second;
}

// Follows events as they arrive, not the frame step.
Vec2 Input::mousePosition() { return S().mousePos; }
bool Input::GetMouseButton(int b) {
  EnsureInstalled();
  return b >= 0 && b < 3 && (S().mouse[b].held || S().mouse[b].down);
}
bool Input::GetMouseButtonDown(int b) {
  EnsureInstalled();
  return b >= 0 && b < 3 && S().mouse[b].down;
}
bool Input::GetMouseButtonUp(int b) {
  EnsureInstalled();
  return b >= 0 && b < 3 && S().mouse[b].up;
}
Vec2 Input::mouseScrollDelta() { return S().wheel; }

Vec3 Input::gravity() {
  EnsureInstalled();
  // A sensor reading is returned as it was set and bypasses the tilt entirely.
  if (S().sensor) return *S().sensor;
  float a = S().tilt * InputBindings::Current().tilt.maxAngleDeg * kDeg2Rad;
  // Tilt 0 gives (0, -1, 0). A full tilt of 1 at 45 degrees gives about (0.71, -0.71, 0), so
  // positive tilt pulls to the right.
  return {std::sin(a), -std::cos(a), 0};
}
float Input::tilt() { return S().tilt; }
void Input::SetSensorGravity(Vec3 g) { S().sensor = g; }
void Input::ClearSensorGravity() { S().sensor.reset(); }

// Takes the same path as a real key event, so GetKeyDown sees it only after the next Update.
void Input::SetKey(std::string_view key, bool down) {
  EnsureInstalled();
  S().keys[Lower(key)].Set(down);
}
void Input::SetPadButton(std::string_view button, bool down) {
  EnsureInstalled();
  S().pad[std::string(button)].Set(down);
}
void Input::SetPadAxis(std::string_view axis, float value) {
  EnsureInstalled();
  S().padAxes[std::string(axis)] = Clamp(value, -1, 1);
}
// Stored without clamping and returned by both GetAxis and GetAxisRaw until it is cleared or the
// state is reset.
void Input::SetAxisOverride(std::string_view axis, float value) {
  EnsureInstalled();
  S().overrides[std::string(axis)] = value;
}
void Input::ClearAxisOverride(std::string_view axis) {
  if (auto it = S().overrides.find(axis); it != S().overrides.end()) S().overrides.erase(it);
}
void Input::SetTiltOverride(float x) {
  EnsureInstalled();
  S().tiltOverride = Clamp(x, -1, 1);
}
void Input::ClearTiltOverride() { S().tiltOverride.reset(); }
std::optional<float> Input::tiltOverride() { return S().tiltOverride; }

}  // namespace vx
