// Arc: the ring's centre line as a polyline; the drawing code strokes it with the thickness.
#include "engine/ui/Arc.h"

#include <algorithm>
#include <cmath>

namespace vx {

void Arc::PointsInto(Vec2 center, float radius, float startDeg, float sweepDeg, int perCircle, std::vector<Vec2>& pts) {
  pts.clear();
  float sweepC = std::clamp(sweepDeg, 0.0f, 360.0f);
  if (sweepC <= 0 || radius <= 0) return;
  int segments = std::max(1, static_cast<int>(std::ceil(std::max(perCircle, 3) * sweepC / 360.0f)));
  pts.reserve(static_cast<size_t>(std::max(perCircle, 3)) + 1);  // a full ring: reused storage never grows again
  for (int i = 0; i <= segments; ++i) {
    float a = (startDeg + sweepC * i / segments) * kDeg2Rad;
    // Clockwise from twelve o'clock in a y-down space.
    pts.push_back({center.x + radius * std::sin(a), center.y - radius * std::cos(a)});
  }
}

void Arc::PointsInto(const Rect& r, float t, std::vector<Vec2>& out) const {
  float radius = std::min(r.width, r.height) / 2 - t / 2;
  PointsInto(r.center(), radius, startAngle, sweep, segmentsPerCircle, out);
}

std::vector<Vec2> Arc::Points(Vec2 center, float radius, float startDeg, float sweepDeg, int perCircle) {
  std::vector<Vec2> pts;
  PointsInto(center, radius, startDeg, sweepDeg, perCircle, pts);
  return pts;
}

std::vector<Vec2> Arc::Points(const Rect& r, float t) const {
  std::vector<Vec2> pts;
  PointsInto(r, t, pts);
  return pts;
}

}  // namespace vx
