// Retire: takes an object out of play at once and destroys it at the end of the frame, so the
// searches made in the same frame (by tag, by name, by type) no longer find it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

inline void Retire(vx::GameObject* go) {
  if (!go || go->IsDestroyRequested()) return;
  go->SetActive(false);
  go->SetName(go->name() + "~retired");
  vx::Destroy(go);
}

}  // namespace game
