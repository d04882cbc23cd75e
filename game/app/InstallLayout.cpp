// InstallLayout: the installed share folder first, then the build tree's marker file.
#include "game/app/InstallLayout.h"

#include <fstream>
#include <system_error>

namespace game {
namespace {

namespace fs = std::filesystem;

// Resolves the game's read-only folders from the position of the binary. Find first tries the
// share folder relative to the binary's folder, then the marker file beside the binary. Either way
// a layout counts only when HasCatalogues finds buses.json, so a missing sounds folder or icon
// does not reject it.
bool HasCatalogues(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "buses.json", ec);
}

// The build tree's marker: "key=path" lines (data, sounds, icon).
std::optional<InstallLayout> FromBuildTree(const fs::path& marker) {
  std::ifstream in(marker);
  if (!in) return std::nullopt;
  InstallLayout layout;
  for (std::string line; std::getline(in, line);) {
    // Splits at the first '=', so a path may contain more of them: data=/a=b gives the key data
    // and the path /a=b. Lines without '=' and unknown keys are skipped, and a repeated key keeps
    // its last value.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const fs::path value = line.substr(eq + 1);
    if (key == "data") layout.authoredData = value;
    else if (key == "sounds") layout.sounds = value;
    else if (key == "icon") layout.icon = value;
  }
  if (!HasCatalogues(layout.authoredData)) return std::nullopt;
  layout.origin = "build tree " + marker.parent_path().string();
  return layout;
}

}  // namespace

fs::path InstallLayout::RunningExecutable(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable link, argv0 is made absolute against the current directory, so a bare
  // command name does not lead to its folder in PATH.
  if (ec || exe.empty()) exe = fs::absolute(argv0 ? argv0 : "", ec);
  return exe;
}

std::optional<InstallLayout> InstallLayout::Find(const fs::path& executable, std::string* error) {
  const fs::path binDir = executable.parent_path();
  // VX_BIN_TO_SHARE: the share folder relative to the binary's folder, e.g.
  // "../share/vexaloria-skyhopps"; the same under every prefix.
  const fs::path share = (binDir / VX_BIN_TO_SHARE).lexically_normal();
  if (HasCatalogues(share / "data")) {
    InstallLayout layout;
    layout.authoredData = share / "data";
    layout.sounds = share / "sounds";
    layout.icon = share / "icon.png";
    layout.origin = "installed in " + (binDir / VX_BIN_TO_PREFIX).lexically_normal().string();
    return layout;
  }
  const fs::path marker = binDir / "VxBuildTree.txt";
  if (auto layout = FromBuildTree(marker)) return layout;
  if (error)
    *error = "cannot find the game's files: no catalogues in " + (share / "data").string() +
             " (installed layout) and no build tree marker " + marker.string() +
             "; give --game-data and --sounds-dir";
  return std::nullopt;
}

}  // namespace game
