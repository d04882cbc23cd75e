// ScrollRect: scrolls a content rectangle inside a viewport by wheel, drag or a linked
// scrollbar; the content is kept inside its bounds. Normalized position 1 is the top (or the
// left edge for horizontal scrolling: 0).
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class GameObject;
class Scrollbar;

class ScrollRect final : public Component, public PointerDragHandler {
 public:
  ScrollRect() { SetKindTag(static_cast<uint8_t>(UiKind::ScrollRect)); }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool vertical = true, horizontal = false;
  bool clipContent = true;      // children outside the viewport are neither drawn nor hit
  float scrollSensitivity = 60; // canvas units per wheel step
  UiEvent<Vec2> onValueChanged;

  // The bar follows the position and scrolls the view when moved.
  void SetVerticalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const;

  float verticalNormalizedPosition() const;  // 1 top, 0 bottom; 1 when nothing to scroll
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;  // 0 left, 1 right
  void SetHorizontalNormalizedPosition(float h);
  void ScrollBy(float wheelSteps);             // positive: toward the top
  RectTransform* viewportRect() const;

  void OnDrag(Vec2 p, Vec2 delta) override;
  void Start() override;
  void LateUpdate() override;  // clamps, follows with the bar, reports a changed position

  // The rectangle that clips the children of `parent` (a viewport), or nullptr.
  static RectTransform* ClipRectFor(const GameObject* parent);

 private:
  void SyncScrollbar();
  void Clamp();
  Ref<Scrollbar> scrollbar_;
  Vec2 lastReported_{-1, -1};
};

}  // namespace vx
