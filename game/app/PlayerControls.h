// PlayerControls: the player's actions (thrust, steer, tilt, menu, pause, fullscreen) with the
// keys, mouse buttons and gamepad controls that do them, as the Markdown table of the README and
// of `vexaloria --bindings`. Built from the engine's binding table, so it cannot drift from it.
#pragma once

#include <string>

namespace game {

std::string PlayerControlsMarkdown();

}  // namespace game
