// RenderScaleController: median of a window of frame times against the budget; the pixel work
// is taken to grow with the square of the scale (a conservative guess for a step up).
#include "engine/render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace vx {

void RenderScaleController::Set(float scaleOrAuto) {
  auto_ = scaleOrAuto < 0;
  scale_ = auto_ ? kMax : std::clamp(scaleOrAuto, kMin, kMax);
  sinceDown_ = kUpCooldown;
  Restart();
}

void RenderScaleController::AddFrame(float seconds) {
  if (!auto_ || !(seconds > 0)) return;
  ++sinceDown_;
  samples_[static_cast<size_t>(count_++)] = seconds;
  if (count_ < kWindow) return;
  std::array<float, kWindow> sorted = samples_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  const float median = sorted[kWindow / 2];
  const float budget = 1.0f / targetFps_;
  Restart();
  if (median > budget * 1.05f && scale_ > kMin) {
    // Straight to the scale that fits with a tenth to spare, in whole steps.
    const float fit = scale_ * std::sqrt(budget * 0.9f / median);
    const float stepped = std::floor(fit / kStep + 1e-3f) * kStep;
    scale_ = std::clamp(std::min(stepped, scale_ - kStep), kMin, kMax);
    sinceDown_ = 0;
  } else if (scale_ < kMax && sinceDown_ >= kUpCooldown) {
    const float up = std::min(kMax, scale_ + kStep);
    const float predicted = median * (up / scale_) * (up / scale_);
    if (predicted < budget * 0.8f) scale_ = up;
  }
}

}  // namespace vx
