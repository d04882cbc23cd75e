// CameraFollow: re-parenting at start, trailing every frame.
#include "game/route/CameraFollow.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraFollow::Start() {
  vx::GameObject* camParent = vx::GameObject::Find("CamParent");
  if (!camParent) return;  // nothing to follow
  if (vx::GameObject* parent = gameObject()->parent()) bus_ = parent->transform();
  gameObject()->SetParent(camParent, true);
}

void CameraFollow::LateUpdate() {
  vx::Transform* b = bus_.Get();
  if (!b) return;
  const vx::Vec3 at = b->position();
  transform()->SetPosition({at.x - distanceToBus, transform()->position().y, at.z});
}

}  // namespace game
