// RenderScaleController: the scale of the 3D pass (0.5..1 of the window), fixed or chosen from
// measured frame times so the frame holds its target rate. Automatic steps are hysteretic: down
// when the median of half a second of frames is over budget twice in a row (a one-off hitch,
// a load or another program's burst, is no reason), up only when the larger scale is predicted to
// fit with room to spare and two seconds have passed since the last step down, so the picture
// does not pump. A step down that bought (almost) nothing is taken back and the scale stays put
// while the frames cost the same: there the 3D pass is not what is slow. The prediction is only
// a model (below full scale the picture also pays for its offscreen pass), so where it says no
// but the frames have room, a step up is tried now and then. Any step up that does not fit is
// undone at once, and the next waits twice as long.
#pragma once

#include <array>

namespace vx {

class RenderScaleController {
 public:
  static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.05f;
  static constexpr int kWindow = 30;        // frames per decision
  static constexpr int kUpCooldown = 120;   // frames after a step down before a step up
  static constexpr float kUpRoom = 0.85f;   // a step up must be predicted under this share of the budget
  static constexpr float kFitRoom = 0.9f;   // a step down aims at this share of the budget
  static constexpr float kUseful = 0.25f;   // a step down must win this share of its predicted gain
  static constexpr float kNewLoad = 0.2f;   // a median this far from the one held at means new work
  static constexpr int kTryUpFirst = 600;   // frames at a scale before a step up is tried anyway
  static constexpr int kTryUpLongest = 7200;

  // scale < 0: automatic (starting at 1); otherwise fixed, clamped to kMin..kMax.
  void Set(float scaleOrAuto);
  bool isAuto() const { return auto_; }
  float scale() const { return scale_; }
  void SetTargetFps(float fps) { targetFps_ = fps > 0 ? fps : 60; }
  float targetFps() const { return targetFps_; }
  // One frame's work in seconds (without waits for the frame rate); adjusts the automatic scale.
  void AddFrame(float seconds);
  // The lowest scale automatic mode goes to now (above kMin after a step down that did not help).
  float floorScale() const { return floor_; }

 private:
  void Decide(float median);
  void Step(float median, float budget);
  bool auto_ = false;
  float scale_ = 1;
  float targetFps_ = 60;
  std::array<float, kWindow> samples_{};
  int count_ = 0;
  int sinceDown_ = kUpCooldown;
  bool overBefore_ = false;  // the last window's median was over budget too
  // Every step up is checked against the next window and undone if that is over budget; after
  // such a one the next step up waits backoff_ frames (doubling). upFitted_: the last step up
  // fitted although the model said no, so the next is tried after the usual cool-down.
  bool checkingUp_ = false, upFitted_ = false;
  float upFrom_ = 1;
  int backoff_ = 0, sinceChange_ = 0;
  // The last step down, checked against the next window's median.
  bool checking_ = false;
  float fromScale_ = 1, fromMedian_ = 0, predicted_ = 0;
  // Held after a useless step: no lower than floor_ while frames cost about heldMedian_.
  float floor_ = kMin, heldMedian_ = 0;
};

}  // namespace vx
