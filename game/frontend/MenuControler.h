// MenuControler: the direct-start menu — buttons "Bus1" to "Bus5" start "Route_1" with that bus,
// "ControlRoom" opens the control room with bus 4; both load at once, without the overlay. A
// developer's tool: the title screen has it only with the "--dev" switch; a route started here
// is a test drive.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class MenuControler : public vx::Component {
 public:
  // Attaches to the clicks of the scene objects "Bus1".."Bus5" and "ControlRoom" (missing ones
  // are logged and skipped).
  void Start() override;
  // The game state's busType = busType, then loads `scene` directly (an unbuilt scene is logged
  // and the player stays where they are).
  void StartGame(const std::string& scene, int busType);
};

}  // namespace game
