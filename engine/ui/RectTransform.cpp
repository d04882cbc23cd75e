// RectTransform: placement by anchors, recomputed on demand from the parent chain (UI trees
// are shallow; nothing is cached, so a moved parent never leaves a stale child).
#include "engine/ui/RectTransform.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace vx {

// Works out where a UI object lies. Place recurses up the parents and returns the rectangle plus
// the map its children are laid out in; canvasRect applies that map and screenRect converts the
// result to window pixels. The size and stretch setters invert Place's formulas, so both sides
// must change together.
RectTransform* RectTransform::Of(const GameObject* go) {
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

RectTransform::Placement RectTransform::Place() const {
  Placement p;
  GameObject* parentGo = gameObject()->parent();
  RectTransform* parent = RectTransform::Of(parentGo);
  Rect parentRect;
  // An object whose parent has no RectTransform is laid out against the whole canvas with an
  // identity map, so scales higher up don't reach it.
  if (parent && !gameObject()->GetComponent<Canvas>()) {
    Placement pp = parent->Place();
    parentRect = pp.local;
    p.sx = pp.csx; p.sy = pp.csy; p.tx = pp.ctx; p.ty = pp.cty;
  } else {
    Vec2 c = Canvas::canvasSize();
    if (gameObject()->GetComponent<Canvas>()) {
      p.local = {0, 0, c.x, c.y};  // a root canvas covers the window
      return p;
    }
    parentRect = {0, 0, c.x, c.y};
  }
  // Parent 200 wide, default anchors, pivot and size, anchoredPosition.x 10: both anchors fall at
  // 100, px is 110, the rectangle spans 60 to 160.
  float ax0 = parentRect.x + anchorMin.x * parentRect.width;
  float ay0 = parentRect.y + anchorMin.y * parentRect.height;
  float ax1 = parentRect.x + anchorMax.x * parentRect.width;
  float ay1 = parentRect.y + anchorMax.y * parentRect.height;
  float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  p.local = {px - w * pivot.x, py - h * pivot.y, w, h};
  // Own scale about the pivot: x → px + (x - px)·s, then the parent's map.
  Vec3 s = transform()->localScale();
  p.csx = p.sx * s.x;
  p.csy = p.sy * s.y;
  // With px 110, scale 2 and an identity parent map, ctx is -110: edges 60 and 160 land on 10 and
  // 210.
  p.ctx = p.sx * (px - px * s.x) + p.tx;
  p.cty = p.sy * (py - py * s.y) + p.ty;
  return p;
}

Rect RectTransform::canvasRect() const {
  Placement p = Place();
  float x0 = p.local.x * p.csx + p.ctx, x1 = p.local.xMax() * p.csx + p.ctx;
  float y0 = p.local.y * p.csy + p.cty, y1 = p.local.yMax() * p.csy + p.cty;
  // A negative scale mirrors the edges; the swap keeps x, y the minimum corner, as Contains needs.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::screenRect() const { return CanvasToScreen(canvasRect()); }

Vec2 RectTransform::size() const { return {Place().local.width, Place().local.height}; }

float RectTransform::ParentSpan(int axis) const {
  RectTransform* parent = RectTransform::Of(gameObject()->parent());
  Vec2 c = Canvas::canvasSize();
  Vec2 ps = parent && !gameObject()->GetComponent<Canvas>() ? parent->size() : c;
  return axis == 0 ? ps.x * (anchorMax.x - anchorMin.x) : ps.y * (anchorMax.y - anchorMin.y);
}

// Place adds the anchor span to sizeDelta, so it comes off here: span 400, width 300 stores -100.
void RectTransform::SetWidth(float w) { sizeDelta.x = w - ParentSpan(0); }
void RectTransform::SetHeight(float h) { sizeDelta.y = h - ParentSpan(1); }

// Reads the current pivot, so set that first. Insets 10 and 30 in a 200 wide parent, pivot 0.5:
// offset -10, edges 10 and 170.
void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  // With the pivot at p the centre offset is left·(1-p) - right·p (per axis).
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

Vec2 CanvasToScreen(Vec2 c) {
  float s = Canvas::scaleFactor();
  return {c.x * s, Canvas::screenSize().y - c.y * s};
}
Vec2 ScreenToCanvas(Vec2 px) {
  float s = Canvas::scaleFactor();
  return {px.x / s, (Canvas::screenSize().y - px.y) / s};
}
Rect CanvasToScreen(const Rect& r) {
  float s = Canvas::scaleFactor();
  // Flipping y makes the top edge the minimum, hence yMax.
  return {r.x * s, Canvas::screenSize().y - r.yMax() * s, r.width * s, r.height * s};
}

}  // namespace vx
