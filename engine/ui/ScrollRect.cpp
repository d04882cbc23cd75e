// ScrollRect: positions are read from the laid-out rectangles each time, so content that grows
// or shrinks (rows added from templates) needs no notification; LateUpdate clamps it.
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace vx {
namespace {
// Scrolls by moving the content's anchoredPosition; the normalized position is not stored but
// derived from the content and viewport rectangles. Wheel, drag and scrollbar input all end in the
// two position setters, which clamp, and the vertical one also updates the bar. LateUpdate then
// corrects content that left its bounds and is the one place that raises onValueChanged, so
// several moves between two updates give a single report.
float ParentScaleY(RectTransform* c) { float s = c->Place().sy; return s != 0 ? s : 1; }
float ParentScaleX(RectTransform* c) { float s = c->Place().sx; return s != 0 ? s : 1; }
}  // namespace

RectTransform* ScrollRect::viewportRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(gameObject());
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  scrollbar_ = bar;
  if (!bar) return;
  Ref<ScrollRect> self(this);
  // The listener stays on a bar after another is linked, so it checks that its bar is still the
  // current one; otherwise the old bar would keep moving the view.
  bar->onValueChanged.AddListener([self, barRef = Ref<Scrollbar>(bar)](float v) {
    ScrollRect* s = self.Get();
    if (s && s->scrollbar_ == barRef) s->SetVerticalNormalizedPosition(v);
  });
  SyncScrollbar();
}

Scrollbar* ScrollRect::verticalScrollbar() const { return scrollbar_.Get(); }

// Viewport top 200 and height 200, content height 500: the excess is 300, and a content top at 350
// gives 1 - 150/300 = 0.5. Content that fits reads as 1, which also avoids dividing by a tiny
// excess.
float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return 1;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float excess = cr.height - vr.height;
  if (excess <= 0.001f) return 1;
  return std::clamp(1 - (cr.yMax() - vr.yMax()) / excess, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float pos) {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return;
  pos = std::clamp(pos, 0.0f, 1.0f);
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float excess = std::max(0.0f, cr.height - vr.height);
  float wantTop = vr.yMax() + (1 - pos) * excess;
  // The gap is in canvas units but anchoredPosition is in the parent's layout space: under a
  // parent scale of 2, a move of 150 adds 75. Adding a difference works for any anchors and pivot.
  c->anchoredPosition.y += (wantTop - cr.yMax()) / ParentScaleY(c);
  SyncScrollbar();
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return 0;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float excess = cr.width - vr.width;
  if (excess <= 0.001f) return 0;
  // The content's left edge moves left as the position grows: viewport at 0, content at -75,
  // excess 300 gives 0.25.
  return std::clamp((vr.x - cr.x) / excess, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float pos) {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return;
  pos = std::clamp(pos, 0.0f, 1.0f);
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float excess = std::max(0.0f, cr.width - vr.width);
  float wantLeft = vr.x - pos * excess;
  c->anchoredPosition.x += (wantLeft - cr.x) / ParentScaleX(c);
}

void ScrollRect::ScrollBy(float steps) {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return;
  // With both axes on, the wheel moves only the vertical one. With sensitivity 60 and an excess of
  // 300, one step changes the position by 0.2.
  if (vertical) {
    float excess = c->canvasRect().height - v->canvasRect().height;
    if (excess > 0) SetVerticalNormalizedPosition(verticalNormalizedPosition() + steps * scrollSensitivity / excess);
  } else if (horizontal) {
    float excess = c->canvasRect().width - v->canvasRect().width;
    if (excess > 0)
      SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - steps * scrollSensitivity / excess);
  }
}

void ScrollRect::OnDrag(Vec2, Vec2 delta) {
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!c || !v) return;
  // The content follows the pointer: dragging up shows what is below.
  if (vertical) {
    float excess = c->canvasRect().height - v->canvasRect().height;
    // Dividing by the excess makes the content move exactly as far as the pointer: 30 up with an
    // excess of 300 lowers the position by 0.1, which raises the content by 30.
    if (excess > 0) SetVerticalNormalizedPosition(verticalNormalizedPosition() - delta.y / excess);
  }
  if (horizontal) {
    float excess = c->canvasRect().width - v->canvasRect().width;
    if (excess > 0) SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - delta.x / excess);
  }
}

// The getters clamp to 0..1, so writing their result back pulls stray content to the nearest
// bound; content that fits is aligned to the top or left.
void ScrollRect::Clamp() {
  if (!content.Get()) return;
  if (vertical) SetVerticalNormalizedPosition(verticalNormalizedPosition());
  if (horizontal) SetHorizontalNormalizedPosition(horizontalNormalizedPosition());
}

void ScrollRect::SyncScrollbar() {
  Scrollbar* bar = scrollbar_.Get();
  RectTransform* c = content.Get();
  RectTransform* v = viewportRect();
  if (!bar || !c || !v) return;
  float ch = c->canvasRect().height;
  // The handle shows the visible share: 200 of 500 gives 0.4. Content of zero height fills the
  // track.
  bar->SetSize(ch > 0 ? std::min(1.0f, v->canvasRect().height / ch) : 1);
  // Without notify, or the bar's listener would call back into the position setter that led here.
  bar->SetValueWithoutNotify(verticalNormalizedPosition());
}

// Seeds the last report so that the first LateUpdate stays silent unless the position has moved
// since.
void ScrollRect::Start() { lastReported_ = {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

// Two cases clip: parent is a scroll view with no viewport set, or it is the viewport of the
// scroll view directly above it. A viewport nested deeper is not found.
RectTransform* ScrollRect::ClipRectFor(const GameObject* parent) {
  if (!parent) return nullptr;
  // Called for every node the UI draws: found by kind tag, not by casts.
  auto scrollOf = [](const GameObject* go) -> ScrollRect* {
    for (const auto& c : go->components())
      if (c->kindTag() == static_cast<uint8_t>(UiKind::ScrollRect)) return static_cast<ScrollRect*>(c.get());
    return nullptr;
  };
  ScrollRect* mine = scrollOf(parent);
  ScrollRect* above = parent->parent() ? scrollOf(parent->parent()) : nullptr;
  if (!mine && !above) return nullptr;
  RectTransform* own = RectTransform::Of(parent);
  if (mine && mine->enabled() && mine->clipContent && !mine->viewport.Get()) return own;
  if (above && above->enabled() && above->clipContent && own && above->viewport.Get() == own) return own;
  return nullptr;
}

void ScrollRect::LateUpdate() {
  // Clamp comes first so that the bar and listeners get a position within bounds.
  Clamp();
  SyncScrollbar();
  Vec2 now{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (!(now == lastReported_)) {
    lastReported_ = now;
    onValueChanged.Invoke(now);
  }
}

}  // namespace vx
