// DesktopWindow: facts and touches of the open desktop window that the game adds from outside
// the engine — the window icon (the same picture as the installed desktop icon) and the name of
// the GL renderer for the log.
#pragma once

#include <filesystem>
#include <string>

namespace game {

// Sets the PNG as the icon of the current GL window; false with the reason.
bool ApplyWindowIcon(const std::filesystem::path& png, std::string* error);
// GL_RENDERER of the current context ("" without one).
std::string CurrentGlRenderer();

}  // namespace game
