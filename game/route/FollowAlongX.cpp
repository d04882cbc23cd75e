// FollowAlongX: x from the target, the rest kept.
#include "game/route/FollowAlongX.h"

#include "engine/core/Transform.h"

namespace game {

void FollowAlongX::Follow() {
  const vx::GameObject* t = target.Get();
  if (!t) return;
  vx::Vec3 p = transform()->position();
  p.x = t->transform()->position().x + offsetX;
  transform()->SetPosition(p);
}

}  // namespace game
