// The game's registrations, one call per subsystem as they come in.
#include "game/app/GameSetup.h"

#include "engine/platform/UiConsoleCommands.h"
#include "game/app/GameConsoleCommands.h"

namespace game {

void RegisterGame() {
  vx::RegisterUiConsoleCommands();
  RegisterStateConsoleCommands();
}

std::string DefaultFirstScene() { return "Intro"; }

}  // namespace game
