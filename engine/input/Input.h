// Input: the polled input state of a frame — named axes (smoothed and raw), buttons, keys,
// pointer, wheel, gamepad and the device gravity (a sensor's, or emulated from tilt keys and
// the left stick). Fed by PlatformEvents and by test hooks; edges last exactly one frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vx {

struct PlatformEvent;

class Input {
 public:
  // Hooks into the current runtime's Input phase (once per runtime; a new runtime starts from a
  // clean state) and subscribes to PlatformEvents (once per process). Every call below does it.
  static void EnsureInstalled();
  // Advances one frame: turns events since the last frame into edges, ramps axes and the tilt.
  static void Update(float unscaledDeltaTime);
  // Forgets every key, override, sensor value and edge.
  static void Reset();
  // Feeds one platform event (the PlatformEvents listener calls this).
  static void HandleEvent(const PlatformEvent& event);

  // Axes by name ("Horizontal", "Vertical"): keys ramp toward ±1; a stick reads directly.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);  // -1, 0, 1 for keys; the dead-zoned stick
  // Buttons by name ("Fire1"): any bound key, mouse button or gamepad button.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);  // true in the frame it went down
  static bool GetButtonUp(std::string_view name);
  // Keys by SDL key name, case-insensitive ("a", "Left", "Return").
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // Gamepad buttons by SDL name ("a", "dpup", "start").
  static bool GetPadButton(std::string_view button);
  static bool GetPadButtonDown(std::string_view button);
  static float GetPadAxis(std::string_view axis);  // -1..1, as reported
  // A key / pad button that went down this frame (keys lower-case as stored), empty for none:
  // what a press-a-key capture takes.
  static std::string KeyPressedThisFrame();
  static std::string PadButtonPressedThisFrame();

  // Pointer in window pixels (y down); a touch reads as mouse button 0.
  static Vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mouseScrollDelta();  // wheel steps of this frame

  // The device's gravity vector (unit length, -y is down when the device is held level).
  static Vec3 gravity();
  // The emulated tilt in [-1, 1] behind gravity() when no sensor is present.
  static float tilt();
  // The backend reports a motion sensor's gravity; cleared when the sensor goes away.
  static void SetSensorGravity(Vec3 g);
  static void ClearSensorGravity();

  // Test and console hooks.
  static void SetKey(std::string_view key, bool down);    // as a key event
  static void SetPadButton(std::string_view button, bool down);
  static void SetPadAxis(std::string_view axis, float value);
  static void SetAxisOverride(std::string_view axis, float value);  // GetAxis/Raw read value
  static void ClearAxisOverride(std::string_view axis);
  static void SetTiltOverride(float x);  // the emulated tilt eases toward x
  static void ClearTiltOverride();
  static std::optional<float> tiltOverride();
};

}  // namespace vx
