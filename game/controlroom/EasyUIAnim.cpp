// EasyUIAnim: turns at the bounds only after passing them, so the pulse overshoots by a frame.
#include "game/controlroom/EasyUIAnim.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void EasyUIAnim::Start() {
  scale_ = minScale;
  dir_ = 1;
}

void EasyUIAnim::Update() {
  if (!sizeAnimation) return;
  if (scale_ > maxScale && dir_ == 1) dir_ = -1;
  if (scale_ < minScale && dir_ == -1) dir_ = 1;
  scale_ += speed * vx::Time::deltaTime() * static_cast<float>(dir_);
  const vx::Vec3 s = transform()->localScale();
  transform()->SetLocalScale({scale_, scale_, s.z});
}

}  // namespace game
