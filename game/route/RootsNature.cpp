// RootsNature: appear, stay, wither, hide — once per enabling.
#include "game/route/RootsNature.h"

#include "engine/anim/Animator.h"

namespace game {

// With the default times the roots appear after 2 s, wither at 5 s and are hidden at 6.5 s.
void RootsNature::OnEnable() { Invoke(&RootsNature::RootsEnable, rootEnable); }

void RootsNature::RootsEnable() {
  for (const auto& r : roots)
    if (vx::GameObject* g = r.Get()) g->SetActive(true);
  if (gameObject()->activeInHierarchy()) StartSequence(RootsDisable());
}

vx::Sequence RootsNature::RootsDisable() {
  co_await vx::Seconds{rootDisable};
  for (const auto& r : roots) {
    vx::GameObject* g = r.Get();
    // The Animator is looked for on the first child, not on the root; a root without one skips the
    // clip but is still hidden below.
    vx::GameObject* first = g ? g->child(0) : nullptr;
    if (auto* anim = first ? first->GetComponent<vx::Animator>() : nullptr) anim->Play(kWitherState);
  }
  co_await vx::Seconds{kWither};
  for (const auto& r : roots)
    if (vx::GameObject* g = r.Get()) g->SetActive(false);
}

}  // namespace game
