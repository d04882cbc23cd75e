// FPSDisplay: the frame-time overlay — the smoothed frame time, the frame rate and the device's
// gravity in a white line across the top left. Toggled from the options and with F3; the choice
// is the setting "ShowFPS".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class FPSDisplay : public vx::Component {
 public:
  float deltaTime = 0;      // smoothed frame time, seconds
  vx::Ref<vx::Text> label;  // the overlay line, as wide as the screen

  static constexpr const char* kShowKey = "ShowFPS";  // int: 1 shown

  void Start() override;   // shown as stored
  void Update() override;  // smoothing, F3, the line
  static bool Shown();
  static void SetShown(bool on);  // stores it; every overlay in the scene follows
  // "{0:0.0} ms ({1:0.} fps)  gravity(x, y, z)" into `out` (at least 96 bytes).
  static void Format(float deltaTime, float gx, float gy, float gz, char* out, int size);

 private:
  char line_[96] = {};
};

}  // namespace game
