// DeviceStorage: the desktop build has its own game services (LocalGameServices: a local profile
// and the slot as a file in a folder the player chooses), so --device-storage is honoured.
#include "game/app/DeviceStorage.h"

namespace game {

std::string DeviceStorageUnavailableReason() { return ""; }

}  // namespace game
