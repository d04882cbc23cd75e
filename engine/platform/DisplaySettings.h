// DisplaySettings: the player's display choices, kept as settings keys — "RenderScale" (the 3D
// pass's scale: -1 automatic, else 0.5..1) and "VSync" (1: the display paces the frames where it
// can; 0: the game's own frame-rate target does). Setting one stores it and applies it to the
// running backend at once (headless runs store it only).
#pragma once

namespace vx {

class DisplaySettings {
 public:
  static constexpr const char* kRenderScaleKey = "RenderScale";
  static constexpr const char* kVsyncKey = "VSync";
  static constexpr float kAuto = -1;

  static float RenderScale();  // kAuto, or 0.5..1
  static void SetRenderScale(float scaleOrAuto);
  static bool Vsync();
  static void SetVsync(bool on);
};

}  // namespace vx
