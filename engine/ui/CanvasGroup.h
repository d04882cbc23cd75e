// CanvasGroup: alpha, interactivity and hit-testing for a whole subtree (fading windows).
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/core/Component.h"

namespace vx {

class GameObject;

class CanvasGroup final : public Component {
 public:
  CanvasGroup() { SetKindTag(static_cast<uint8_t>(UiKind::CanvasGroup)); }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  void SetAlpha(float a) { alpha = a; }

  // Products and conjunctions over the object and its parents.
  static float EffectiveAlpha(const GameObject* go);
  static bool EffectiveInteractable(const GameObject* go);
  static bool EffectiveBlocksRaycasts(const GameObject* go);
};

}  // namespace vx
