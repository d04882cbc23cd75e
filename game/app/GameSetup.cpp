// The game's registrations, one call per subsystem as they come in.
#include "game/app/GameSetup.h"

namespace game {

void RegisterGame() {}

std::string DefaultFirstScene() { return "Intro"; }

}  // namespace game
