// GameSetup: everything the game registers with the engine before its first frame — scenes,
// prefabs, console commands and operations — and the run-long objects.
#pragma once

#include <string>

namespace game {

struct GameOptions {
  std::string firstScene;  // empty: the game's own first scene
};

// Registers scenes, prefabs and console commands. Called once, after the runtime exists.
void RegisterGame();
// The scene a run starts with when no --scene is given.
std::string DefaultFirstScene();

}  // namespace game
