// RootsNature: roots that grow out of the ground a while after the component is enabled, stay,
// wither (the "rootDissapear" state of each root's first child) and are gone again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class RootsNature : public vx::Component {
 public:
  float rootEnable = 2;   // seconds before the roots appear
  float rootDisable = 3;  // seconds the roots stay before withering
  std::vector<vx::Ref<vx::GameObject>> roots;  // authored

  static constexpr float kWither = 1.5f;  // the withering, before the roots are hidden
  static constexpr const char* kWitherState = "rootDissapear";

  void OnEnable() override;
  void RootsEnable();
  vx::Sequence RootsDisable();
};

}  // namespace game
