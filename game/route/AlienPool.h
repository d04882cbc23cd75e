// AlienPool: the route's copies of the alien template, made while the scene loads and handed out
// by the spawn points, so a drop builds nothing mid-drive. A copy that dies is parked (inactive)
// until the next drop takes it. More drops alive at once than copies made: one more is built.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Alien;

class AlienPool : public vx::Component {
 public:
  int size = 24;  // authored: copies made at load

  static constexpr size_t kListRoom = 64;  // room in the idle list, so it never grows

  void Start() override;  // makes the copies of Global.alien
  // A copy at the pose, active, with a fresh life: an idle one when there is one, else a new one.
  Alien* Take(vx::Vec3 position, vx::Quat rotation);
  // A copy that is done: parked after this frame's physics, for the next Take.
  void Release(Alien* alien);
  void LateUpdate() override;

  int idleCount() const { return static_cast<int>(idle_.size()); }
  int builtCount() const { return built_; }

 private:
  vx::GameObject* Build();

  std::string prefab_;
  std::vector<vx::Ref<vx::GameObject>> idle_, released_;
  int built_ = 0;
};

}  // namespace game
