// DisplayOptions: the desktop player's display choices, kept in the settings file beside the
// others — window mode, fullscreen size, frame pacing and the 3D render scale. A stored value
// that is out of range or of the wrong type reads as its default and is written back.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/DisplaySettings.h"

namespace game {

struct DisplayOptions {
  // The engine's keys, which the window reads: one set for both.
  static constexpr const char* kWindowModeKey = vx::DisplaySettings::kWindowModeKey;  // "windowed" "fullscreen" "borderless"
  static constexpr const char* kResolutionKey = vx::DisplaySettings::kResolutionKey;  // "desktop" or "<w>x<h>"
  static constexpr const char* kFramePacingKey = vx::DisplaySettings::kFramePacingKey;  // "vsync" "30" "60" "none"
  static constexpr const char* kRenderScaleKey = vx::DisplaySettings::kRenderScaleKey;  // -1 automatic, else 0.5..1
  static constexpr const char* kVsyncKey = vx::DisplaySettings::kVsyncKey;            // 1: the display paces frames
  static constexpr float kAutoScale = vx::DisplaySettings::kAuto;
  static constexpr const char* kUiScaleKey = "UiScale";  // the interface's size, 0.75..1.5

  static constexpr int kSceneFrameRate = 30;  // the scenes' own target where nothing else holds

  std::string windowMode = "windowed";
  std::string resolution = "desktop";
  std::string framePacing = "vsync";
  float renderScale = kAutoScale;
  float uiScale = 1;

  static const std::vector<std::string>& WindowModes();
  static const std::vector<std::string>& FramePacings();
  static const std::vector<float>& RenderScales();  // the choices the window cycles through
  static const std::vector<float>& UiScales();
  // Fullscreen sizes the window offers: "desktop" first, then the display's modes (a headless
  // run has "desktop" only).
  static std::vector<std::string> Resolutions();

  // The stored interface scale, 1 for a missing or bad value; writes nothing.
  static float StoredUiScale();
  // Reads every key, putting a bad value back to its default in the file.
  static DisplayOptions Load();
  // Stores every key (and "VSync" from the pacing) and applies the choices.
  void Store() const;
  // The frame-rate target of the pacing: 30 under vsync (where the display does not pace), 30,
  // 60, or -1 for none.
  int TargetFrameRate() const;
  bool Vsync() const { return framePacing == "vsync"; }
  // "<w>x<h>" into w and h; false for "desktop" or a malformed size.
  static bool ParseResolution(const std::string& text, int* w, int* h);

  // Sets the frame-rate target and the interface scale, and hands the stored choices to the window (mode, size, swap
  // interval, render scale).
  void Apply() const;
};

}  // namespace game
