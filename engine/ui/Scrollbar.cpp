// Scrollbar: handle geometry and pointer control. A press beside the handle jumps the handle
// there; a press on the handle drags it by the pointer's movement.
#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace vx {

// Keeps a value and a handle size, both within 0..1, and maps them to and from a place on the
// track. The handle travels only the track length left over by its own size, so HandleRect
// multiplies by that free length and the pointer handlers divide by it. Pointer and key input goes
// through SetValue, which clamps and stays silent when nothing changed.
void Scrollbar::SetValueWithoutNotify(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::SetValue(float v) {
  float c = std::clamp(v, 0.0f, 1.0f);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) { size_ = std::clamp(s, 0.0f, 1.0f); }

Rect Scrollbar::HandleRect(const Rect& t) const {
  if (vertical) {
    // Track 100 high, size 0.2, value 0.5: the handle is 20 high and starts at 40.
    float h = t.height * size_;
    return {t.x, t.y + (t.height - h) * value_, t.width, h};
  }
  float w = t.width * size_;
  return {t.x + (t.width - w) * value_, t.y, w, t.height};
}

void Scrollbar::OnPointerDown(Vec2 p) {
  Selectable::OnPointerDown(p);
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || !IsInteractable()) return;
  Rect track = rt->canvasRect();
  grabbed_ = HandleRect(track).Contains(p);
  if (grabbed_) return;
  float free = vertical ? track.height * (1 - size_) : track.width * (1 - size_);
  // A handle that fills the track cannot move, and dividing by zero must be avoided.
  if (free <= 0) return;
  // Half the handle is taken off so its centre lands on the pointer: a press at 70 on that track
  // gives 60 / 80 = 0.75.
  float pos = vertical ? p.y - track.y - track.height * size_ / 2 : p.x - track.x - track.width * size_ / 2;
  SetValue(pos / free);
}

void Scrollbar::OnBeginDrag(Vec2) {}

void Scrollbar::OnDrag(Vec2 p, Vec2 delta) {
  RectTransform* rt = RectTransform::Of(gameObject());
  if (!rt || !IsInteractable()) return;
  Rect track = rt->canvasRect();
  float free = vertical ? track.height * (1 - size_) : track.width * (1 - size_);
  if (free <= 0) return;
  if (!grabbed_) {
    float pos = vertical ? p.y - track.y - track.height * size_ / 2 : p.x - track.x - track.width * size_ / 2;
    SetValue(pos / free);
    return;
  }
  // A grabbed handle keeps its offset from the pointer: moving 8 of 80 free units adds 0.1.
  SetValue(value_ + (vertical ? delta.y : delta.x) / free);
}

bool Scrollbar::OnMove(MoveDirection d) {
  float step = std::max(0.1f, size_ / 2);
  if (vertical && (d == MoveDirection::Up || d == MoveDirection::Down)) {
    SetValue(value_ + (d == MoveDirection::Up ? step : -step));
    // Reported as used even at the end of the track, where the value stays put.
    return true;
  }
  if (!vertical && (d == MoveDirection::Left || d == MoveDirection::Right)) {
    SetValue(value_ + (d == MoveDirection::Right ? step : -step));
    return true;
  }
  return false;
}

}  // namespace vx
