// SpeedState: the driving states of the bus; the animations of the galaxy machine take the
// state's number as their "speed" parameter.
#pragma once

namespace game {

// fast and veryfast are declared for the animations but never set by the driving rules.
enum class SpeedState { backwards = 0, normal = 1, forward = 2, fast = 3, veryfast = 4 };

const char* SpeedStateName(SpeedState s);

}  // namespace game
