// DestroyRandom: one draw at start.
#include "game/route/DestroyRandom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game {

void DestroyRandom::Start() {
  if (vx::Random::Range(range[0], range[1]) == 1) vx::Destroy(gameObject());
}

}  // namespace game
