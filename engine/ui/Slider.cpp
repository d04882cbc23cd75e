// Slider: the value rules (clamp, whole numbers) and pointer/arrow control.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace vx {

// Keeps a number inside a range and turns pointer positions and arrow moves into new values. A
// press or drag becomes a fraction of the rectangle and reaches SetValue through
// SetNormalizedValue, while an arrow move adds a step and calls SetValue directly. Clamped sorts
// the two ends first because std::clamp needs its lower bound not above the upper one.
float Slider::Clamped(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamped(v); }

void Slider::SetValue(float v) {
  float c = Clamped(v);
  // An equal value stops here, so a listener that sets the same value again does not loop.
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  SetValue(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFromPointer(Vec2 p) {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || !IsInteractable()) return;
  Rect r = rt->canvasRect();
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
    // Measured from the right edge: with x 100 and width 200, a pointer at 150 gives (300 - 150) /
    // 200 = 0.75.
    case Direction::RightToLeft: t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0; break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(Vec2 p) {
  Selectable::OnPointerDown(p);
  SetFromPointer(p);
}

void Slider::OnDrag(Vec2 p, Vec2) { SetFromPointer(p); }

bool Slider::OnMove(MoveDirection d) {
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  int sign = 0;
  if (horizontal && (d == MoveDirection::Left || d == MoveDirection::Right))
    sign = (d == MoveDirection::Right) == (direction == Direction::LeftToRight) ? 1 : -1;
  if (!horizontal && (d == MoveDirection::Up || d == MoveDirection::Down))
    sign = (d == MoveDirection::Up) == (direction == Direction::BottomToTop) ? 1 : -1;
  if (sign == 0) return false;
  // A range of 0 to 50 moves by 5 a press, or by 1 with whole numbers.
  float step = whole_ ? 1.0f : (max_ - min_) / 10;
  SetValue(value_ + sign * step);
  return true;
}

}  // namespace vx
