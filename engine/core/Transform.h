// Transform: position, rotation and scale of a game object relative to its parent, and the
// world values derived from the chain of parents. Re-parenting lives on GameObject.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat r) { localRotation_ = r.Normalized(); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::Euler(deg); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

  void Translate(Vec3 delta, bool inWorldSpace = false);
  void Rotate(Vec3 eulerDeg, bool inWorldSpace = false);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Mat4 localToWorldMatrix() const;

  Transform* parent() const;
  // Moves this object under `parent` (nullptr: scene root); keeps the world pose by default.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view pathOrName) const;  // direct children, "a/b" for deeper

 private:
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
};

}  // namespace vx
