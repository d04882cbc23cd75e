// NavMeshPath: what CalculatePath found — the corner points from the start to the end and how
// far it got. A partial path ends at the reachable point nearest to the destination.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vx {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;  // start first, the path's end last
  uint64_t endPoly = 0;       // the navmesh polygon of the last corner (0: none)
  void Clear() {
    status = NavMeshPathStatus::PathInvalid;
    corners.clear();
    endPoly = 0;
  }
};

}  // namespace vx
