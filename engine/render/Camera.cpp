// Camera matrices. Scenes are authored left-handed (+z forward), GL clips right-handed (-z
// forward): the view matrix mirrors z, which is why the renderer culls clockwise faces.
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vx {

// Turns a camera's transform into a view matrix, adds the projection, and uses both to place world
// points in pixels. View space has -z ahead, so WorldToScreenPoint negates z to get the distance.
// The main camera is picked from the registry of enabled ones.
Mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  const Vec3 p = t->position();
  const Quat q = t->rotation();
  const Vec3 r = q * Vec3{1, 0, 0}, u = q * Vec3{0, 1, 0}, f = q * Vec3{0, 0, 1};
  Mat4 v;
  const Vec3 rows[3] = {r, u, -f};
  for (int i = 0; i < 3; ++i) {
    v.at(i, 0) = rows[i].x;
    v.at(i, 1) = rows[i].y;
    v.at(i, 2) = rows[i].z;
    // An unrotated camera at z = -10 gets -10 in the third row, so the world origin lands at view
    // z -10, ten units ahead.
    v.at(i, 3) = -Dot(rows[i], p);
  }
  return v;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect > 0 ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
  const Mat4 view = ViewMatrix();
  const Vec3 v = view.TransformPoint(world);
  const float ahead = -v.z;
  // Stops before the division by a zero or negative distance.
  if (ahead <= 1e-6f) return {0, 0, ahead};
  const Mat4 proj = ProjectionMatrix(height > 0 ? width / height : 1.0f);
  const float cx = proj.at(0, 0) * v.x / ahead, cy = proj.at(1, 1) * v.y / ahead;
  return {(cx * 0.5f + 0.5f) * width, (0.5f - cy * 0.5f) * height, ahead};
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : RenderRegistry<Camera>::All()) {
    if (c->targetTexture) continue;
    if (c->CompareTag("MainCamera")) return c;
    // The strict comparison keeps the first registered camera on equal depth.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

}  // namespace vx
