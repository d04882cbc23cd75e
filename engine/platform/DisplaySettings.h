// DisplaySettings: the player's display choices, kept as settings keys — "RenderScale" (the 3D
// pass's scale: -1 automatic, else 0.5..1), "VSync" (1: the display paces the frames where it
// can; 0: the game's own frame-rate target does), "WindowMode" ("windowed", "fullscreen" with
// the display mode "FullscreenResolution", or "borderless" over the desktop) and
// "FullscreenResolution" ("desktop" or "<w>x<h>"). Setting one stores it and applies it to the
// running backend at once (headless runs store it only).
#pragma once

#include <string>
#include <vector>

namespace vx {

enum class WindowMode { Windowed, Fullscreen, Borderless };

class DisplaySettings {
 public:
  static constexpr const char* kRenderScaleKey = "RenderScale";
  static constexpr const char* kVsyncKey = "VSync";
  static constexpr const char* kWindowModeKey = "WindowMode";
  static constexpr const char* kResolutionKey = "FullscreenResolution";
  static constexpr const char* kFramePacingKey = "FramePacing";  // "vsync" "30" "60" "none"
  static constexpr float kAuto = -1;

  static float RenderScale();  // kAuto, or 0.5..1
  static void SetRenderScale(float scaleOrAuto);
  static bool Vsync();
  static void SetVsync(bool on);
  // An unknown stored text reads as windowed.
  static WindowMode Mode();
  static void SetMode(WindowMode mode);
  static const char* ModeName(WindowMode mode);  // the stored text
  // The fullscreen display mode's size; false for "desktop" (or a malformed value): the
  // desktop's own mode is used.
  static bool FullscreenSize(int* w, int* h);
  // "<w>x<h>" into w and h; false for anything else or a size no display has (< 320×240).
  static bool ParseSize(const std::string& text, int* w, int* h);
  // The display's modes as "<w>x<h>", largest first; empty without a display.
  static std::vector<std::string> FullscreenSizes();
  // The frame-rate target of a pacing choice: 60, or -1 for none, where the player chose so;
  // otherwise (a cap of 30, vsync, nothing stored or a bad value) the scene's own target, which
  // under vsync holds only where the display does not pace the frames.
  static int TargetFrameRateFor(const std::string& pacing, int sceneTarget);
  // The same for the stored choice: what a scene sets as its target when it starts.
  static int TargetFrameRate(int sceneTarget);
  // Hands the stored choices to the running backend (at start and after a change).
  static void Apply();
};

}  // namespace vx
