// DeviceStorage: whether this build can honour --device-storage (saving through the platform's
// game services instead of the local file). The one place to switch on once a game-services
// implementation exists: answer "" there and main selects it.
#pragma once

#include <string>

namespace game {

// Empty when --device-storage can be used; otherwise the reason it is refused.
std::string DeviceStorageUnavailableReason();

}  // namespace game
