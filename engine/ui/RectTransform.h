// RectTransform: the rectangle of a UI object, placed by anchors inside its parent's rectangle
// (or the canvas). Canvas units are reference pixels with y up and the origin at the canvas's
// lower left corner; the object's Transform scale scales the rectangle about its pivot.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Canvas;
class GameObject;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  RectTransform() { SetKindTag(static_cast<uint8_t>(UiKind::RectTransform)); }
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vec2 pivot{0.5f, 0.5f};                              // fraction of the own rectangle
  Vec2 anchoredPosition{};  // pivot relative to the anchors' reference point
  Vec2 sizeDelta{100, 100}; // size minus the anchors' span

  // Stretches to fill the parent with the given insets (left, bottom, right, top).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Width or height set keeping the anchors.
  void SetWidth(float w);
  void SetHeight(float h);
  Vec2 size() const;  // the unscaled size in canvas units

  // The rectangle in canvas units, after every scale of the parent chain.
  Rect canvasRect() const;
  // The rectangle in window pixels, y down from the top left corner.
  Rect screenRect() const;
  // The canvas this object is drawn on (nearest in the parents), or nullptr.
  Canvas* canvas() const;
  // The RectTransform of a game object, or nullptr.
  static RectTransform* Of(const GameObject* go);

  // Layout of one node: its rectangle in its parent's layout space and the map from that space
  // to canvas units (a scale and an offset per axis). Exposed for the drawing code.
  struct Placement {
    Rect local;                             // unscaled, in the parent's layout space
    float sx = 1, sy = 1, tx = 0, ty = 0;  // parent layout space → canvas units
    float csx = 1, csy = 1, ctx = 0, cty = 0;  // own content layout space → canvas units
  };
  Placement Place() const;

 private:
  float ParentSpan(int axis) const;
};

// Canvas units ↔ window pixels for the current screen size (see Canvas for the scale rule).
Vec2 CanvasToScreen(Vec2 canvasPoint);
Vec2 ScreenToCanvas(Vec2 screenPixel);
Rect CanvasToScreen(const Rect& canvasRect);

}  // namespace vx
