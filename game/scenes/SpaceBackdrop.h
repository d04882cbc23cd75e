// SpaceBackdrop: the 3D worlds behind the intro and the title screen — camera, starfield, sun,
// planets and the buses. Kept apart from the UI builders because the renderer's colour type and
// the UI's colour type cannot meet in one source file.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

// The intro: camera "Main Camera" (tag "MainCamera"), starfield, a ringed planet, and the bus
// that flies in ("IntroBus", answered; its flight is IntroSequence's business).
vx::GameObject* BuildIntroBackdrop();
// The title screen: the same space with a ringed gas giant and the five catalogue buses
// hovering on a slow arc ("ShowBus0".."ShowBus4").
void BuildStartBackdrop();

}  // namespace game
