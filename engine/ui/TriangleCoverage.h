// TriangleCoverage: how many pixels a triangle of the UI covers inside a clip rectangle (the
// UI's own coverage, which the frame-cost floor redraws as the same number of pixels).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vx {

// Area of triangle abc inside `clip` (either winding; empty or inverted clip: 0).
inline double ClippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
  if (clip.width <= 0 || clip.height <= 0) return 0;
  const float bounds[4] = {clip.x, clip.xMax(), clip.y, clip.yMax()};
  Vec2 poly[8] = {a, b, c}, out[8];
  int n = 3;
  for (int edge = 0; edge < 4 && n > 0; ++edge) {  // Sutherland-Hodgman, one edge at a time
    const bool xAxis = edge < 2, keepAbove = edge % 2 == 0;
    const float bound = bounds[edge];
    const auto inside = [&](Vec2 p) {
      const float v = xAxis ? p.x : p.y;
      return keepAbove ? v >= bound : v <= bound;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Vec2 p = poly[i], q = poly[(i + 1) % n];
      const bool pin = inside(p), qin = inside(q);
      if (pin) out[m++] = p;
      if (pin != qin) {
        const float t = xAxis ? (bound - p.x) / (q.x - p.x) : (bound - p.y) / (q.y - p.y);
        out[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    n = m;
    std::copy(out, out + m, poly);
  }
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % n];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(area) / 2;
}

}  // namespace vx
