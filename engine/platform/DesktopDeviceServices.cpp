// DesktopDeviceServices: SDL_OpenURL and the SDL clipboard. SDL hands the address to the
// desktop's URL handler as one argument, so no shell ever reads it.
#include "engine/platform/DesktopDeviceServices.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace vx {

ShareOutcome DesktopDeviceServices::ShareText(const std::string& text, const std::string& /*subject*/) {
  // The subject titles a message on a phone; on the clipboard it would only be pasted along.
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("Sharing: the clipboard refused the text: ", SDL_GetError());
    lastNotice_ = "Could not copy to the clipboard";
    return ShareOutcome::Failed;
  }
  lastNotice_ = "Copied to the clipboard";
  return ShareOutcome::CopiedToClipboard;
}

bool DesktopDeviceServices::OpenCheckedUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Opening '", url, "' failed: ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace vx
