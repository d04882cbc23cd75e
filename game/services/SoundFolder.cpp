// SoundFolder: the defaults are found from /proc/self/exe so an installed or copied build finds
// its files without options; the compile-time build and source trees are the last resort.
#include "game/services/SoundFolder.h"

#include <system_error>

namespace game {

namespace {

std::filesystem::path gSoundFolder;
std::filesystem::path gDataFolder;

std::filesystem::path NearExecutable(const char* name, const std::filesystem::path& fallback) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / name, ec)) return dir / name;
      if (dir == dir.parent_path()) break;
    }
  }
  return fallback;
}

}  // namespace

std::filesystem::path SoundFolder() {
  if (!gSoundFolder.empty()) return gSoundFolder;
  return NearExecutable("sounds", std::filesystem::path(VX_BINARY_DIR) / "sounds");
}

void SetSoundFolder(const std::filesystem::path& folder) { gSoundFolder = folder; }

std::filesystem::path AuthoredDataFolder() {
  if (!gDataFolder.empty()) return gDataFolder;
  return NearExecutable("data", std::filesystem::path(VX_SOURCE_DIR) / "data");
}

void SetAuthoredDataFolder(const std::filesystem::path& folder) { gDataFolder = folder; }

}  // namespace game
