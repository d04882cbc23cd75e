// DisplayOptions: the desktop player's display choices, kept in the settings file beside the
// others — window mode, fullscreen size, frame pacing and the 3D render scale. A stored value
// that is out of range or of the wrong type reads as its default and is written back.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

struct DisplayOptions {
  static constexpr const char* kWindowModeKey = "WindowMode";            // "windowed" "fullscreen" "borderless"
  static constexpr const char* kResolutionKey = "FullscreenResolution";  // "desktop" or "<w>x<h>"
  static constexpr const char* kFramePacingKey = "FramePacing";          // "vsync" "30" "60" "none"
  static constexpr const char* kRenderScaleKey = "RenderScale";          // -1 automatic, else 0.5..1
  static constexpr const char* kVsyncKey = "VSync";                      // 1: the display paces frames
  static constexpr float kAutoScale = -1;

  std::string windowMode = "windowed";
  std::string resolution = "desktop";
  std::string framePacing = "vsync";
  float renderScale = kAutoScale;

  static const std::vector<std::string>& WindowModes();
  static const std::vector<std::string>& FramePacings();
  static const std::vector<float>& RenderScales();  // the choices the window cycles through
  // Fullscreen sizes the window offers: "desktop" first, then the display's modes; the
  // platform fills this in (a headless run keeps "desktop" only).
  static std::vector<std::string> resolutions;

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

  // What the platform does with the choices (window mode, size, swap interval); empty headless.
  static std::function<void(const DisplayOptions&)> applyToWindow;
  void Apply() const;
};

}  // namespace game
