// The console commands that act through the UI and input modules as a player would: click,
// toggle, slider, type, text, key, axis, tilt, and screenshot of the window.
#pragma once

namespace vx {

// Adds the commands to every automation console. Safe to call more than once.
void RegisterUiConsoleCommands();

}  // namespace vx
