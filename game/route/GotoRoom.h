// GotoRoom: the trigger volume at the destination. The bus model's body ("busDirect")
// entering it loads targetScene, which ends the route scene and with it the trip.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class GotoRoom : public vx::Component {
 public:
  std::string targetScene;  // authored, normally "ControlRoom"

  void OnTriggerEnter(const vx::Collider& other) override;

 private:
  bool loading_ = false;  // one load is enough when several colliders of the bus enter
};

}  // namespace game
