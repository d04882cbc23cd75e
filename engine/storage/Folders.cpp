// XDG base-directory lookup plus program overrides. Folders are created lazily so that merely
// starting the game with --data-dir pointing somewhere new does the right thing.
#include "engine/storage/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <system_error>

namespace vx {
namespace {

constexpr const char* kAppFolder = "vexaloria-skyhopps";

// The mutex guards both overrides; an empty path means no override is set.
struct State {
  std::mutex mutex;
  std::filesystem::path dataOverride;
  std::filesystem::path configOverride;
};

// Built on the first call, which C++ makes thread-safe, so it does not depend on the order of
// static initialisation.
State& GetState() {
  static State state;
  return state;
}

// Tries a non-empty HOME, then the user's passwd entry, and finally the current folder.
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return ".";
}

// XDG says relative values are invalid and must be ignored.
std::filesystem::path XdgBase(const char* variable, const char* fallbackUnderHome) {
  // Testing for a leading slash rejects an empty value as well as a relative one.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  return HomeFolder() / fallbackUnderHome;
}

// A failure is only logged and the path is returned anyway, so callers must still handle errors
// when they open files there. An existing folder is not an error.
std::filesystem::path EnsureExists(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) std::cerr << "[storage] cannot create folder '" << folder.string() << "': " << ec.message() << '\n';
  return folder;
}

}  // namespace

std::filesystem::path Folders::DefaultDataFolder() { return XdgBase("XDG_DATA_HOME", ".local/share") / kAppFolder; }

std::filesystem::path Folders::DefaultConfigFolder() { return XdgBase("XDG_CONFIG_HOME", ".config") / kAppFolder; }

std::filesystem::path Folders::DataFolder() {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  // An override is used as it stands, without kAppFolder appended. The lock is held while the
  // folder is created; DefaultDataFolder takes no lock, so calling it here cannot deadlock.
  return EnsureExists(state.dataOverride.empty() ? DefaultDataFolder() : state.dataOverride);
}

std::filesystem::path Folders::ConfigFolder() {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  return EnsureExists(state.configOverride.empty() ? DefaultConfigFolder() : state.configOverride);
}

// Creates nothing itself; the next DataFolder call does. Passing an empty path restores the
// default.
void Folders::SetDataFolder(const std::filesystem::path& folder) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.dataOverride = folder;
}

void Folders::SetConfigFolder(const std::filesystem::path& folder) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  state.configOverride = folder;
}

}  // namespace vx
