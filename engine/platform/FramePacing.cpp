// FramePacing: a window of swap intervals; paced when three quarters of them lie within an
// eighth of a period of a whole number of periods (random work times hit that a quarter of
// the time).
#include "engine/platform/FramePacing.h"

#include <cmath>

namespace vx {

void FramePacing::Reset(float refreshHz, bool vsync) {
  period_ = refreshHz > 0 ? 1.0f / refreshHz : 0;
  vsync_ = vsync;
  paced_ = false;
  judged_ = !vsync || period_ <= 0;  // nothing to find out
  count_ = 0;
}

void FramePacing::AddSwapInterval(float seconds) {
  if (!vsync_ || period_ <= 0 || !(seconds > 0)) return;
  samples_[static_cast<size_t>(count_++)] = seconds;
  if (count_ < kWindow) return;
  count_ = 0;
  int onPeriod = 0;
  for (float s : samples_) {
    const float periods = s / period_;
    const float off = std::fabs(periods - std::round(periods));
    onPeriod += periods >= 0.75f && off <= 0.125f;
  }
  paced_ = onPeriod * 4 >= kWindow * 3;
  judged_ = true;
}

}  // namespace vx
