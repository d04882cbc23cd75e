// DestroyRandom: scenery that is removed at start by chance, so a trip's scenery varies.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace game {

class DestroyRandom : public vx::Component {
 public:
  std::array<int, 2> range{0, 2};  // authored: the draw's lower bound (included), upper (excluded)
  void Start() override;           // removed when the draw gives 1
};

}  // namespace game
