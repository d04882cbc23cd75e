// The display choices as settings keys: defaults, stored values, clamping, broken values.
#include "engine/platform/DisplaySettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {

// Checks that display choices pass through PlayerPrefs in both directions: a setter must leave the
// right value under its key, and a getter must give a usable value whatever that key holds. SetUp
// points the preferences at a temp directory and empties them, so each test starts with no stored
// choice and the defaults test sees real defaults.
class DisplaySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::ResetForTests(std::filesystem::path(::testing::TempDir()) / "vx_display_settings");
    PlayerPrefs::DeleteAll();
  }
};

TEST_F(DisplaySettingsTest, DefaultsAreAutomaticScaleAndVsync) {
  EXPECT_EQ(DisplaySettings::RenderScale(), DisplaySettings::kAuto);
  EXPECT_TRUE(DisplaySettings::Vsync());
}

TEST_F(DisplaySettingsTest, ScaleIsStoredUnderItsKeyAndClamped) {
  struct Case {
    float set, stored;
  } cases[] = {{0.75f, 0.75f}, {1, 1}, {0.1f, 0.5f}, {2, 1}, {-1, -1}, {-7, -1}};
  for (const Case& c : cases) {
    DisplaySettings::SetRenderScale(c.set);
    // The fallback 99 matches no expected value, so a missing key cannot pass as a stored one.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("RenderScale", 99), c.stored) << c.set;
    EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), c.stored) << c.set;
  }
}

TEST_F(DisplaySettingsTest, HandEditedValuesAreReadSafely) {
  PlayerPrefs::SetFloat("RenderScale", 0.01f);
  EXPECT_FLOAT_EQ(DisplaySettings::RenderScale(), 0.5f);
  // Any negative number reads as automatic and is not clamped up to 0.5.
  PlayerPrefs::SetFloat("RenderScale", -0.5f);
  EXPECT_EQ(DisplaySettings::RenderScale(), DisplaySettings::kAuto);
}

TEST_F(DisplaySettingsTest, VsyncIsStoredUnderItsKey) {
  DisplaySettings::SetVsync(false);
  // The fallback 7 is neither 0 nor 1, so an unwritten key fails here.
  EXPECT_EQ(PlayerPrefs::GetInt("VSync", 7), 0);
  EXPECT_FALSE(DisplaySettings::Vsync());
  DisplaySettings::SetVsync(true);
  EXPECT_EQ(PlayerPrefs::GetInt("VSync", 7), 1);
}

}  // namespace
}  // namespace vx
