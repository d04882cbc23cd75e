// DeviceStorage: the desktop build has no game-services implementation yet, so --device-storage
// would save nothing at all; it is refused instead of pretending.
#include "game/app/DeviceStorage.h"

namespace game {

std::string DeviceStorageUnavailableReason() {
  return "--device-storage needs the platform's game services, and this desktop build has no "
         "implementation of them yet; the game saves to the local file in the data folder";
}

}  // namespace game
