// Canvas: the root of a UI tree. Its reference resolution is 1920×1080; the scale is
// min(window width / 1920, window height / 1080) and the canvas covers the whole window, so
// the reference area always fits and stretched anchors reach the real window edges.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Canvas final : public Component {
 public:
  Canvas() { SetKindTag(static_cast<uint8_t>(UiKind::Canvas)); }
  int sortOrder = 0;  // higher draws later, on top, and is hit first

  static constexpr Vec2 kReferenceResolution{1920, 1080};
  // The window size in pixels the UI lays out for (the backend reports resizes).
  static void SetScreenSize(float widthPx, float heightPx);
  static Vec2 screenSize();
  // Pixels per canvas unit: the fitting scale times the player's interface scale.
  static float scaleFactor();
  // The player's interface scale (1: the reference area just fits; above 1 it no longer does).
  static void SetUserScale(float scale);
  static float userScale();
  // The canvas size in canvas units (covers the window).
  static Vec2 canvasSize();

  void Awake() override;
};

}  // namespace vx
