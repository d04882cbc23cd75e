// GalaxyMachine: hands the speed state to the background animators.
#include "game/route/GalaxyMachine.h"

#include "engine/anim/Animator.h"

namespace game {

void GalaxyMachine::SetAnims(int nr) {
  for (const auto& a : anims)
    if (vx::Animator* animator = a.Get()) animator->SetInteger("speed", nr);
}

}  // namespace game
