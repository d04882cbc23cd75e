// DestroyExitTrigger: scenery that is removed once the bus model has passed through its
// trigger volume and left it ahead.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DestroyExitTrigger : public vx::Component {
 public:
  void OnTriggerExit(const vx::Collider& other) override;
};

}  // namespace game
