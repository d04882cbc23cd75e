// Arc: a ring segment for gauges and the loading circle. Angles are degrees, clockwise from
// twelve o'clock; the sweep runs clockwise from the start and is clamped to 0..360.
#pragma once

#include <vector>

#include "engine/ui/UiKind.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vx {

class Arc final : public Graphic {
 public:
  Arc() { SetKindTag(static_cast<uint8_t>(UiKind::Arc)); }
  float startAngle = 0;
  float sweep = 360;
  float thickness = 12;            // canvas units
  int segmentsPerCircle = 96;
  Color backgroundColor = Color::Clear();  // the unswept rest of the ring, when visible

  void SetSweep(float degrees) { sweep = degrees; }
  // Centre-line points of the swept part inside `r` (any space whose y grows downwards, e.g.
  // window pixels); the radius leaves room for the thickness. Empty for a zero sweep.
  std::vector<Vec2> Points(const Rect& r, float thicknessInRectUnits) const;
  // The same for explicit values; at least 2 points for any positive sweep.
  static std::vector<Vec2> Points(Vec2 center, float radius, float startDeg, float sweepDeg,
                                  int segmentsPerCircle);
  // The same into `out` (cleared first), so a caller's scratch storage is reused every frame.
  void PointsInto(const Rect& r, float thicknessInRectUnits, std::vector<Vec2>& out) const;
  static void PointsInto(Vec2 center, float radius, float startDeg, float sweepDeg, int segmentsPerCircle,
                         std::vector<Vec2>& out);
};

}  // namespace vx
