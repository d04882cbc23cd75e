// The process-wide settings store behind PlayerPrefs. Main-thread only, like every caller.
#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/storage/Folders.h"
#include "engine/storage/PrefsStore.h"

namespace vx {
namespace {

// Destroyed at exit, which writes a change still waiting for its interval.
std::unique_ptr<PrefsStore>& Instance() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore& PlayerPrefs::Store() {
  std::unique_ptr<PrefsStore>& store = Instance();
  if (!store) store = std::make_unique<PrefsStore>(Folders::ConfigFolder() / kFileName);
  return *store;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

void PlayerPrefs::SaveIfDue() {
  // Before first use there is nothing to write; do not create the store (and the folder) for it.
  if (Instance()) Instance()->SaveIfDue();
}

void PlayerPrefs::ResetForTests(const std::filesystem::path& configFolder) {
  Instance().reset();
  Folders::SetConfigFolder(configFolder);
}

}  // namespace vx
