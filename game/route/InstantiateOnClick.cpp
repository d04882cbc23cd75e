// InstantiateOnClick: bound to its button's click at start.
#include "game/route/InstantiateOnClick.h"

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"

namespace game {

// Ties the button's click to creating the copy, which is skipped when the name is empty or already
// in the scene. The listener holds a Ref, so a click after this component is gone does nothing.
void InstantiateOnClick::Start() {
  if (auto* button = GetComponent<vx::Button>()) {
    vx::Ref<InstantiateOnClick> self(this);
    button->onClick.AddListener([self] {
      if (InstantiateOnClick* c = self.Get()) c->InstantiatePrefab();
    });
  }
}

void InstantiateOnClick::InstantiatePrefab() {
  if (prefab.empty() || vx::GameObject::Find(prefab)) return;
  vx::Instantiate(prefab, {}, vx::Quat::Identity(), parent.Get());
}

}  // namespace game
