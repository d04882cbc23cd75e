// Data and config folders: XDG defaults from the environment, program overrides used verbatim
// and created on first use.
#include "engine/storage/Folders.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Sets (or unsets, for nullopt) one variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv or unsetenv runs. The name is kept as a bare pointer, so it must outlive the object;
    // the callers pass literals.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was absent is unset again instead of being set to "", so absent and empty
    // stay distinct after the restore.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Folders, DefaultsFollowXdgWithHomeFallback) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgData, xdgConfig;
    fs::path data, config;
  };
  const std::vector<Case> cases = {
      {"xdg set", "/xdg/data", "/xdg/config", "/xdg/data/vexaloria-skyhopps", "/xdg/config/vexaloria-skyhopps"},
      {"xdg unset", std::nullopt, std::nullopt, "/home/p/.local/share/vexaloria-skyhopps",
       "/home/p/.config/vexaloria-skyhopps"},
      {"xdg empty", "", "", "/home/p/.local/share/vexaloria-skyhopps", "/home/p/.config/vexaloria-skyhopps"},
      {"xdg relative is ignored", "rel/data", "rel/config", "/home/p/.local/share/vexaloria-skyhopps",
       "/home/p/.config/vexaloria-skyhopps"},
  };
  // HOME is pinned for the whole test, so the fallback paths under /home/p do not depend on the
  // machine.
  ScopedEnv home("HOME", "/home/p");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
    EXPECT_EQ(Folders::DefaultDataFolder(), c.data);
    EXPECT_EQ(Folders::DefaultConfigFolder(), c.config);
  }
}

TEST(Folders, OverridesAreUsedAsGivenAndCreatedOnFirstUse) {
  test::TempFolder tmp;
  const fs::path data = tmp.path() / "d" / "nested";
  const fs::path config = tmp.path() / "c";
  Folders::SetDataFolder(data);
  Folders::SetConfigFolder(config);
  // Setting an override creates nothing. The folder appears with the getter call below, including
  // the missing parent "d".
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(Folders::DataFolder(), data);
  EXPECT_EQ(Folders::ConfigFolder(), config);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::is_directory(config));

  // Clearing an override goes back to the XDG default (pointed into the temp folder here).
  ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() / "xdg").string());
  Folders::SetDataFolder({});
  EXPECT_EQ(Folders::DataFolder(), tmp.path() / "xdg" / "vexaloria-skyhopps");
  EXPECT_TRUE(fs::is_directory(tmp.path() / "xdg" / "vexaloria-skyhopps"));
  // Overrides are static and outlive the test, so this one is cleared too; otherwise later tests
  // in the process would get a path inside the deleted temp folder.
  Folders::SetConfigFolder({});
}

}  // namespace
}  // namespace vx
