// InputBindings: the one table of key, mouse and gamepad bindings of the named axes, buttons
// and the emulated tilt. Data in code; BindingsMarkdown() prints it for the README.
#pragma once

#include <string>
#include <vector>

namespace vx {

struct AxisBinding {
  std::string name;
  std::vector<std::string> negativeKeys, positiveKeys;  // SDL key names
  std::string padAxis;          // SDL controller axis name, empty for none
  bool invertPad = false;       // SDL's "lefty" grows downwards; "Vertical" grows upwards
  std::vector<std::string> padNegative, padPositive;  // controller buttons acting as keys
  float sensitivity = 3;        // units per second a held key ramps toward ±1
  float gravity = 3;            // units per second the value falls back to 0
  float deadZone = 0.19f;       // stick values below this read as 0
  bool snap = true;             // reversing the keys jumps to 0 first
};

struct ButtonBinding {
  std::string name;
  std::vector<std::string> keys;
  std::vector<int> mouseButtons;        // 0 left, 1 middle, 2 right
  std::vector<std::string> padButtons;  // SDL controller button names
};

struct TiltBinding {
  std::vector<std::string> leftKeys, rightKeys;
  std::string padAxis = "leftx";
  float maxAngleDeg = 45;   // a full tilt turns the gravity vector this far
  float easeRate = 6;       // 1/s: how fast the emulated tilt follows its target
};

struct InputBindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  TiltBinding tilt;

  const AxisBinding* FindAxis(const std::string& name) const;
  const ButtonBinding* FindButton(const std::string& name) const;
  // The bindings of the game: Horizontal, Vertical, Fire1..3, Submit, Cancel, Pause and the tilt.
  static const InputBindings& Default();
  // The table Input reads: the defaults, or the player's remapping of them.
  static const InputBindings& Current();
  static void SetCurrent(const InputBindings& table);
};

// The bindings as a Markdown table (control | keyboard | mouse | gamepad).
std::string BindingsMarkdown(const InputBindings& bindings = InputBindings::Current());

}  // namespace vx
