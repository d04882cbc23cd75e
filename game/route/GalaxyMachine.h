// GalaxyMachine: the animated background of the route (drifting rings, beacons, dust) whose
// animators take the bus's speed state as their integer parameter "speed".
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Animator;
}

namespace game {

class GalaxyMachine : public vx::Component {
 public:
  std::vector<vx::Ref<vx::Animator>> anims;  // authored

  void SetAnims(int nr);  // "speed" ← nr on every animator still there
};

}  // namespace game
