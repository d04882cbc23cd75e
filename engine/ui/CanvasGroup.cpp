// CanvasGroup: walks the parent chain; a subtree without groups reads alpha 1, interactable.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace vx {

// Groups multiply from the object up to the root: 0.5 inside 0.5 gives 0.25. Disabled groups are
// skipped, and a null object gives 1.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1;
  for (; go; go = go->parent())
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
  return a;
}
// One enabled group that is off settles it; a child group cannot switch itself back on.
bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
  for (; go; go = go->parent())
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}
bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
  for (; go; go = go->parent())
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace vx
