// Where the game's generated sounds and authored catalogues are found. Both can be set by the
// program (--sounds-dir, --data-dir of the authored data); the defaults work from a build tree.
#pragma once

#include <filesystem>

namespace game {

// The folder of the WAV clips: set, else the first "sounds" folder found beside the executable
// or up to two folders above it, else the build tree's.
std::filesystem::path SoundFolder();
void SetSoundFolder(const std::filesystem::path& folder);  // empty: back to the default

// The folder of the authored catalogues (buses.json, texts.json, …): set, else a "data" folder
// beside or above the executable, else the source tree's.
std::filesystem::path AuthoredDataFolder();
void SetAuthoredDataFolder(const std::filesystem::path& folder);

}  // namespace game
