// Slider: a value between min and max (whole numbers optional), set by dragging, by the arrow
// keys when focused, or by code; onValueChanged runs when the value actually changes.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class Slider final : public Selectable, public PointerDragHandler {
 public:
  Slider() { SetKindTag(static_cast<uint8_t>(UiKind::Slider)); }
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  UiEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;
  Color fillColor = Color::RGBA8(80, 170, 255);
  Color trackColor = Color::RGBA8(40, 48, 64);

  float value() const { return value_; }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Clamps to the range (rounding with whole numbers) and reports a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Changes the range; the value is clamped into it (reported when that changes it).
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(Vec2 p) override;
  void OnDrag(Vec2 p, Vec2) override;
  bool StealsPressAfterThreshold() const override { return false; }
  bool OnMove(MoveDirection d) override;

 private:
  float Clamped(float v) const;
  void SetFromPointer(Vec2 p);
  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
};

}  // namespace vx
