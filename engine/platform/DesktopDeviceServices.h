// DesktopDeviceServices: the device services of the SDL desktop — the browser through
// SDL_OpenURL (no shell), sharing through the clipboard with a notice for the screen.
#pragma once

#include "engine/platform/DeviceServices.h"

namespace vx {

class DesktopDeviceServices : public DeviceServices {
 public:
  // A desktop has no share sheet: the text and its link go to the clipboard.
  ShareOutcome ShareText(const std::string& text, const std::string& subject) override;

 protected:
  bool OpenCheckedUrl(const std::string& url) override;
};

}  // namespace vx
