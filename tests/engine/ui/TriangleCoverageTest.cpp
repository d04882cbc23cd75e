// The UI's covered pixels, which the frame-cost floor redraws: triangle areas clipped to a rectangle.
#include <gtest/gtest.h>

#include "engine/ui/TriangleCoverage.h"

namespace {

// The corners and the clip share one coordinate space, and the rectangle is given as x, y, width,
// height. The area is in square units of that space.
struct Case {
  const char* name;
  vx::Vec2 a, b, c;
  vx::Rect clip;
  double area;
};

TEST(TriangleCoverageTest, AreaInsideTheClipRectangle) {
  const vx::Rect screen{0, 0, 100, 50};
  // The differences are the whole triangle minus the part cut off. For the right edge, legs of 40
  // give 800, and beyond x = 100 a triangle with legs of 20 takes away 200, leaving 600.
  const Case cases[] = {
      {"inside", {10, 10}, {30, 10}, {10, 30}, screen, 200},
      {"other winding", {10, 10}, {10, 30}, {30, 10}, screen, 200},
      {"half a quad across the right edge", {80, 0}, {120, 0}, {80, 40}, screen, 800 - 200},
      {"crossing the bottom edge", {0, 40}, {20, 40}, {0, 60}, screen, 200 - 50},
      {"outside", {200, 0}, {220, 0}, {200, 20}, screen, 0},
      {"larger than the clip: the whole clip", {-1000, -1000}, {3000, -1000}, {-1000, 3000}, screen, 5000},
      {"clip off the origin", {0, 0}, {100, 0}, {0, 100}, vx::Rect{10, 10, 10, 10}, 100},
      {"corner cut off by the clip's corner", {0, 0}, {40, 0}, {0, 40}, vx::Rect{10, 10, 100, 100}, 200},
      {"degenerate", {0, 0}, {50, 0}, {100, 0}, screen, 0},
      {"empty clip", {10, 10}, {30, 10}, {10, 30}, vx::Rect{0, 0, 0, 50}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(vx::ClippedTriangleArea(c.a, c.b, c.c, c.clip), c.area, 1e-3) << c.name;
}

}  // namespace
