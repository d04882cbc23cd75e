// FramePacing: does the display pace our frames? With vsync a paced display lets buffer swaps
// return on its refresh, so the intervals between swaps cluster at whole refresh periods; where
// it does not (a virtual display, vsync refused or off) they fall anywhere, and the game's own
// frame-rate target must hold the rate instead.
#pragma once

#include <array>

namespace vx {

class FramePacing {
 public:
  static constexpr int kWindow = 30;

  // refreshHz <= 0: unknown, never taken as paced. Restarts the judgement.
  void Reset(float refreshHz, bool vsync);
  // Seconds between the ends of two buffer swaps with no frame-rate wait in between.
  void AddSwapInterval(float seconds);
  // True once a full window of intervals sat on whole refresh periods.
  bool displayPaces() const { return paced_; }
  bool judged() const { return judged_; }

 private:
  float period_ = 0;
  bool vsync_ = false, paced_ = false, judged_ = false;
  std::array<float, kWindow> samples_{};
  int count_ = 0;
};

}  // namespace vx
