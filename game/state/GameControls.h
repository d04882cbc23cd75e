// GameControls: the steering mode of the bus. The game itself only ever sets 0 or 1.
#pragma once

namespace game {

enum class GameControls : int { androidButton = 0, androidGyro = 1, windowsAndroidExtern = 2 };

}  // namespace game
