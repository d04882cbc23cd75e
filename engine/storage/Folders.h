// Where the game keeps its files: the data folder (the save file) and the config folder (the
// settings). XDG locations by default; the program overrides them (--data-dir, --config-dir).
#pragma once

#include <filesystem>

namespace vx {

class Folders {
 public:
  // The data folder; created on first use. Default: $XDG_DATA_HOME/vexaloria-skyhopps, else
  // ~/.local/share/vexaloria-skyhopps. A creation failure is logged; the path is returned anyway.
  static std::filesystem::path DataFolder();
  // The config folder; created on first use. Default: $XDG_CONFIG_HOME/vexaloria-skyhopps, else
  // ~/.config/vexaloria-skyhopps.
  static std::filesystem::path ConfigFolder();

  // Uses `folder` as it is (nothing appended) from now on; an empty path restores the default.
  static void SetDataFolder(const std::filesystem::path& folder);
  static void SetConfigFolder(const std::filesystem::path& folder);

  // The defaults as computed from the environment right now, without creating anything.
  static std::filesystem::path DefaultDataFolder();
  static std::filesystem::path DefaultConfigFolder();
};

}  // namespace vx
