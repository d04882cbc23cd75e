// The static settings face: it finds "prefs.json" in the config folder, and a new "run" (the
// cache dropped) reads back what the previous one stored.
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(PlayerPrefs, StoresInTheConfigFolderAndPersistsAcrossRuns) {
  test::TempFolder tmp;
  const fs::path config = tmp.path() / "config";
  PlayerPrefs::ResetForTests(config);
  EXPECT_EQ(PlayerPrefs::GetFloat("VolumeSFX", 0.5f), 0.5f);
  PlayerPrefs::SetFloat("VolumeSFX", 0.25f);
  PlayerPrefs::SetFloat("VolumeSFX", 0.75f);  // within the write interval: pending until the run ends
  PlayerPrefs::SetInt("Lang", 1);
  PlayerPrefs::SetString("steering", "button");
  PlayerPrefs::SaveIfDue();
  EXPECT_EQ(Folders::ConfigFolder(), config);
  EXPECT_TRUE(fs::is_regular_file(config / PlayerPrefs::kFileName));

  PlayerPrefs::ResetForTests(config);  // next run
  EXPECT_EQ(PlayerPrefs::GetFloat("VolumeSFX", 0.5f), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetInt("Lang", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("steering", "gyro"), "button");
  EXPECT_EQ(PlayerPrefs::GetInt("steering", -1), -1);
  PlayerPrefs::DeleteKey("Lang");
  EXPECT_FALSE(PlayerPrefs::HasKey("Lang"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::ResetForTests(config);
  EXPECT_FALSE(PlayerPrefs::HasKey("steering"));

  PlayerPrefs::ResetForTests(tmp.path() / "other");  // another folder, another file
  EXPECT_FALSE(PlayerPrefs::HasKey("VolumeSFX"));
  PlayerPrefs::ResetForTests({});
}

}  // namespace
}  // namespace vx
