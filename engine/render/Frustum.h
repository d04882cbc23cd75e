// Frustum: the six planes (a, b, c, d) of a view-projection matrix with inward normals, for
// testing bounding spheres against what a camera sees.
#pragma once

#include <cmath>

#include <algorithm>

#include "engine/core/Math.h"

namespace vx {

// A sphere around a box of `size` centred at `center`, placed by `model` (scaled by its largest
// axis): what the frustum tests for a mesh.
struct BoundingSphere {
  Vec3 center;
  float radius;
  static BoundingSphere Around(const Mat4& model, Vec3 center, Vec3 size) {
    const float sx = Vec3{model.at(0, 0), model.at(1, 0), model.at(2, 0)}.Length();
    const float sy = Vec3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.Length();
    const float sz = Vec3{model.at(0, 2), model.at(1, 2), model.at(2, 2)}.Length();
    return {model.TransformPoint(center), size.Length() * 0.5f * std::max({sx, sy, sz})};
  }
};

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 x, Vec4 y, float s) { return Vec4{x.x + s * y.x, x.y + s * y.y, x.z + s * y.z, x.w + s * y.w}; };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    for (Vec4& p : planes) {
      const float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (l > 0) p = {p.x / l, p.y / l, p.z / l, p.w / l};
    }
  }
  bool SphereVisible(Vec3 c, float r) const {
    for (const Vec4& p : planes)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    return true;
  }
};

}  // namespace vx
