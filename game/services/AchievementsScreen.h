// AchievementsScreen: the local game services' achievements screen — the seven achievements with
// icon, condition, progress towards it (from the game state) and the date it was unlocked.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LocalGameServices;

class AchievementsScreen : public vx::Component {
 public:
  // Builds the screen over the scene (one at a time) and answers it. Rows are named
  // "Achievement0" … "Achievement6"; the close button is "closeButton".
  static AchievementsScreen* Open(const LocalGameServices& services);
  void Close();
};

}  // namespace game
