// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1). Vertical bars run
// bottom to top, so value 1 puts the handle at the top — the top of a scroll view.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class Scrollbar final : public Selectable, public PointerDragHandler {
 public:
  Scrollbar() { SetKindTag(static_cast<uint8_t>(UiKind::Scrollbar)); }
  UiEvent<float> onValueChanged;
  bool vertical = true;
  Color trackColor = Color::RGBA8(30, 36, 48, 160);
  Color handleColor = Color::RGBA8(120, 140, 170);

  float value() const { return value_; }
  float size() const { return size_; }
  void SetValue(float v);  // clamped to 0..1; reports a change
  void SetValueWithoutNotify(float v);
  void SetSize(float s);   // clamped to 0..1
  // The handle inside a track rectangle (any y-up space).
  Rect HandleRect(const Rect& track) const;

  void OnPointerDown(Vec2 p) override;
  void OnBeginDrag(Vec2 p) override;
  void OnDrag(Vec2 p, Vec2 delta) override;
  bool StealsPressAfterThreshold() const override { return false; }
  bool OnMove(MoveDirection d) override;

 private:
  float value_ = 1, size_ = 0.2f;
  bool grabbed_ = false;  // the press landed on the handle: drag moves it by the delta
};

}  // namespace vx
