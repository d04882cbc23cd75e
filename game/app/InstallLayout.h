// InstallLayout: where the running binary's read-only files are — the authored catalogues, the
// generated sounds and the window icon. An installed binary finds them from its own location
// (bin/ → share/vexaloria-skyhopps/, both relative to the install prefix); a binary in the build
// tree finds them through the marker file the configure step writes beside it. Nothing is baked
// in at compile time, so a moved or installed build never reads the build machine's source tree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct InstallLayout {
  std::filesystem::path authoredData;  // buses.json, texts.json, …
  std::filesystem::path sounds;        // the WAV clips
  std::filesystem::path icon;          // the window icon (PNG)
  std::string origin;                  // "installed in PREFIX" or "build tree DIR", for the log

  // The layout of the binary at `executable`; nullopt with the places looked at in `error`.
  static std::optional<InstallLayout> Find(const std::filesystem::path& executable, std::string* error);
  // The running binary (/proc/self/exe), else `argv0`.
  static std::filesystem::path RunningExecutable(const char* argv0);
};

}  // namespace game
