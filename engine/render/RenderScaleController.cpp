// RenderScaleController: median of a window of frame times against the budget; the pixel work
// is taken to grow with the square of the scale (pessimistic for a step up, optimistic for a
// step down, which is why a step down is checked against what it bought).
#include "engine/render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
float Snap(float s) { return std::round(s / RenderScaleController::kStep) * RenderScaleController::kStep; }
}  // namespace

void RenderScaleController::Set(float scaleOrAuto) {
  auto_ = scaleOrAuto < 0;
  scale_ = auto_ ? kMax : std::clamp(scaleOrAuto, kMin, kMax);
  sinceDown_ = kUpCooldown;
  count_ = 0;
  checking_ = false;
  overBefore_ = false;
  checkingUp_ = upFitted_ = false;
  backoff_ = sinceChange_ = 0;
  floor_ = kMin;
  heldMedian_ = 0;
}

void RenderScaleController::AddFrame(float seconds) {
  if (!auto_ || !(seconds > 0)) return;
  ++sinceDown_;
  ++sinceChange_;
  samples_[static_cast<size_t>(count_++)] = seconds;
  if (count_ < kWindow) return;
  count_ = 0;
  std::array<float, kWindow> sorted = samples_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  Decide(sorted[kWindow / 2]);
}

void RenderScaleController::Decide(float median) {
  const float budget = 1.0f / targetFps_;
  const float before = scale_;
  Step(median, budget);
  if (scale_ != before) sinceChange_ = 0;
}

void RenderScaleController::Step(float median, float budget) {
  const bool over = median > budget, overTwice = over && overBefore_;
  overBefore_ = over;
  if (checkingUp_) {
    checkingUp_ = false;
    if (over) {  // the larger picture does not fit after all: back, and wait longer next time
      scale_ = upFrom_;
      backoff_ = std::clamp(backoff_ * 2, kTryUpFirst, kTryUpLongest);
      upFitted_ = false;
      overBefore_ = false;
      return;
    }
    backoff_ = 0;
  }
  if (checking_) {
    checking_ = false;
    const float gained = fromMedian_ - median, promised = fromMedian_ - predicted_;
    if (gained < promised * kUseful) {
      // Lowering the picture did not make the frame faster: back to where it was, and hold.
      scale_ = fromScale_;
      floor_ = fromScale_;
      heldMedian_ = fromMedian_;
      sinceDown_ = 0;
      return;
    }
  }
  if (floor_ > kMin && std::fabs(median - heldMedian_) > heldMedian_ * kNewLoad) floor_ = kMin;  // other work now
  if (overTwice && scale_ > floor_ + 1e-4f) {
    // Straight to the scale that fits with room to spare, in whole steps, at least one.
    const float fit = scale_ * std::sqrt(budget * kFitRoom / median);
    const float stepped = std::floor(fit / kStep + 1e-3f) * kStep;
    const float next = Snap(std::clamp(std::min(stepped, scale_ - kStep), std::max(kMin, floor_), kMax));
    checking_ = true;
    fromScale_ = scale_;
    fromMedian_ = median;
    predicted_ = median * (next / scale_) * (next / scale_);
    scale_ = next;
    sinceDown_ = 0;
    overBefore_ = upFitted_ = false;
  } else if (!over && scale_ < kMax && sinceDown_ >= kUpCooldown && sinceChange_ >= backoff_) {
    const float up = Snap(std::min(kMax, scale_ + kStep));
    const bool modelSays = median * (up / scale_) * (up / scale_) < budget * kUpRoom;
    const bool worthATry = median < budget * kUpRoom && sinceChange_ >= (upFitted_ ? kUpCooldown : kTryUpFirst);
    if (modelSays || worthATry) {
      upFitted_ = !modelSays;  // taken back below if the next window is over budget
      checkingUp_ = true;
      upFrom_ = scale_;
      scale_ = up;
    }
  }
}

}  // namespace vx
