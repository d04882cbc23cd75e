// RenderScaleController: the scale of the 3D pass (0.5..1 of the window), fixed or chosen from
// measured frame times so the frame holds its target rate. Automatic steps are hysteretic: down
// when the median of half a second of frames is over budget, up only when the larger scale is
// predicted to fit with a fifth to spare and two seconds have passed since the last step down,
// so the picture does not pump.
#pragma once

#include <array>

namespace vx {

class RenderScaleController {
 public:
  static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.05f;
  static constexpr int kWindow = 30;          // frames per decision
  static constexpr int kUpCooldown = 120;     // frames after a step down before a step up

  // scale < 0: automatic (starting at 1); otherwise fixed, clamped to kMin..kMax.
  void Set(float scaleOrAuto);
  bool isAuto() const { return auto_; }
  float scale() const { return scale_; }
  void SetTargetFps(float fps) { targetFps_ = fps > 0 ? fps : 60; }
  float targetFps() const { return targetFps_; }
  // One frame's work in seconds (without waits for the frame rate); adjusts the automatic scale.
  void AddFrame(float seconds);

 private:
  void Restart() { count_ = 0; }
  bool auto_ = false;
  float scale_ = 1;
  float targetFps_ = 60;
  std::array<float, kWindow> samples_{};
  int count_ = 0;
  int sinceDown_ = kUpCooldown;
};

}  // namespace vx
