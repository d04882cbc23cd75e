// Canvas: the screen size the UI lays out for, and the scale rule.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace vx {
namespace {
Vec2 gScreen = Canvas::kReferenceResolution;
float gUserScale = 1;
}

void Canvas::SetScreenSize(float w, float h) { gScreen = {std::max(w, 1.0f), std::max(h, 1.0f)}; }
Vec2 Canvas::screenSize() { return gScreen; }
float Canvas::scaleFactor() {
  return std::min(gScreen.x / kReferenceResolution.x, gScreen.y / kReferenceResolution.y) * gUserScale;
}
void Canvas::SetUserScale(float scale) { gUserScale = scale > 0 ? scale : 1; }
float Canvas::userScale() { return gUserScale; }
Vec2 Canvas::canvasSize() {
  float s = scaleFactor();
  return {gScreen.x / s, gScreen.y / s};
}
void Canvas::Awake() { UiSystem::EnsureInstalled(); }

}  // namespace vx
