// ControlRoomSpace: the 3D room behind the control room's UI.
#pragma once

#include <utility>

#include "engine/anim/Animator.h"

namespace game {

// Builds room, lights, hologram and camera in the scene being built. Answers the hologram's
// animator (bool "close") and the camera's (bool "garage").
std::pair<vx::Animator*, vx::Animator*> BuildControlRoomSpace();

}  // namespace game
