// GameOverBackdrop: the 3D world behind the game-over screen — the company's bus adrift and
// smoking in front of a red dwarf, with a few pieces of debris. Apart from the screen's UI
// builder because the renderer's colour type and the UI's cannot meet in one source file.
#pragma once

namespace game {

// Camera "Main Camera" (tag "MainCamera"), lights, starfield, planet, the wrecked bus
// ("WreckedBus", the model of the company's bus type) and its smoke.
void BuildGameOverBackdrop(int busType);

}  // namespace game
