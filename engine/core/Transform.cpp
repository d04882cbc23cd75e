// World values are derived from the parent chain on every read; scenes here are shallow, and
// keeping no cache means a moved parent can never leave a stale child behind.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace vx {

// Keeps only local values and derives world values by recursing through the game object's parents
// up to the root, so each read costs time in proportion to depth. World setters go the other way,
// converting through the parent's current pose into local values. Moving a parent afterwards
// therefore moves the child too.
Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  if (Transform* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

Vec3 Transform::position() const {
  if (Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  if (Transform* p = parent())
    localPosition_ = p->InverseTransformPoint(world);
  else
    localPosition_ = world;
}

Quat Transform::rotation() const {
  // Normalizing at each level keeps rounding errors from building up along the chain.
  if (Transform* p = parent()) return (p->rotation() * localRotation_).Normalized();
  return localRotation_;
}

void Transform::SetRotation(Quat world) {
  if (Transform* p = parent())
    localRotation_ = (p->rotation().Inverse() * world).Normalized();
  else
    localRotation_ = world.Normalized();
}

// Multiplies per axis and ignores rotation: under a parent scaled (2,1,1), a child turned 90
// degrees about z still reports x as 2, though its x axis lies along the parent's unscaled y.
Vec3 Transform::lossyScale() const {
  if (Transform* p = parent()) return Scale(p->lossyScale(), localScale_);
  return localScale_;
}

// The delta is rotated but not scaled: under a parent scaled by 2, a delta of length 1 moves one
// world unit and changes localPosition_ by 0.5.
void Transform::Translate(Vec3 delta, bool inWorldSpace) {
  if (inWorldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(Vec3 eulerDeg, bool inWorldSpace) {
  Quat q = Quat::Euler(eulerDeg);
  if (inWorldSpace)
    SetRotation(q * rotation());
  else
    localRotation_ = (localRotation_ * q).Normalized();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then translate: (1,0,0) with scale 2, a half turn about z and position
  // (5,0,0) gives (-2,0,0), then (3,0,0).
  Vec3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  if (Transform* par = parent()) return par->TransformPoint(p);
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = world;
  if (Transform* par = parent()) inParent = par->InverseTransformPoint(world);
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  // A zero scale has no inverse; that axis yields 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObject()->SetParent(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->childCount()); }

Transform* Transform::GetChild(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  GameObject* c = index >= 0 ? gameObject()->child(static_cast<size_t>(index)) : nullptr;
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view pathOrName) const {
  GameObject* c = gameObject()->FindChild(pathOrName);
  return c ? c->transform() : nullptr;
}

}  // namespace vx
