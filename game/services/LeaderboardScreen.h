// LeaderboardScreen: the local game services' leaderboard — the best number of trips of every
// local profile, best first, the player's own row marked.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LocalGameServices;

class LeaderboardScreen : public vx::Component {
 public:
  // Builds the screen over the scene (one at a time). Rows are "LeaderboardRow0", …; the close
  // button is "closeButton". Shows the first ten places and the player's own below them.
  static LeaderboardScreen* Open(const LocalGameServices& services);
  void Close();
  static constexpr int kPlaces = 10;
};

}  // namespace game
