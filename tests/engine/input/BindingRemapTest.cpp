// The remapping of the bindings table: what Set changes, conflicts, storage and the fallback of
// a stored name that is no key, and the remapped table reaching Input.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/BindingRemap.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

using Slot = BindingRemap::Slot;

// Stored preferences and the current bindings table are static state shared by the whole test
// process. Each test therefore starts on preferences reset to its own temporary folder and leaves
// the default table current, or a remapped key would leak into whichever test runs next.
class BindingRemapTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::ResetForTests(config_.path()); }
  void TearDown() override {
    InputBindings::SetCurrent(InputBindings::Default());
    PlayerPrefs::ResetForTests(config_.path());
  }
  test::TempFolder config_;
};

TEST_F(BindingRemapTest, SetReplacesTheChosenEntryAndTheTiltFollowsSteering) {
  InputBindings t = InputBindings::Default();
  EXPECT_EQ(BindingRemap::Get(t, "Horizontal-", Slot::Key), "A");
  ASSERT_TRUE(BindingRemap::Set(t, "Horizontal-", Slot::Key, "j"));  // any spelling
  // Only the first entry, the chosen one, is replaced; the alternative "Left" stays. The lowercase
  // "j" passed in is stored as "J".
  EXPECT_EQ(t.FindAxis("Horizontal")->negativeKeys, (std::vector<std::string>{"J", "Left"}));
  EXPECT_EQ(t.tilt.leftKeys, (std::vector<std::string>{"J", "Q", "Left"}));
  ASSERT_TRUE(BindingRemap::Set(t, "Vertical+", Slot::Pad, "y"));
  EXPECT_EQ(t.FindAxis("Vertical")->padPositive, (std::vector<std::string>{"y"}));
  // Binding the alternative key as the chosen one leaves it there once.
  ASSERT_TRUE(BindingRemap::Set(t, "Vertical-", Slot::Key, "Down"));
  EXPECT_EQ(t.FindAxis("Vertical")->negativeKeys, (std::vector<std::string>{"Down"}));
  // Not a key, not a button, not an action: nothing changes.
  const InputBindings before = t;
  // Each refusal has its own cause: an unknown key name, a keyboard key offered for the pad slot,
  // and an unknown action.
  EXPECT_FALSE(BindingRemap::Set(t, "Horizontal+", Slot::Key, "NoSuchKey"));
  EXPECT_FALSE(BindingRemap::Set(t, "Horizontal+", Slot::Pad, "Space"));
  EXPECT_FALSE(BindingRemap::Set(t, "Fly", Slot::Key, "K"));
  EXPECT_EQ(BindingRemap::Get(t, "Horizontal+", Slot::Key), BindingRemap::Get(before, "Horizontal+", Slot::Key));
  EXPECT_EQ(BindingRemap::Get(t, "Horizontal+", Slot::Pad), "dpright");
}

TEST_F(BindingRemapTest, ConflictsNameTheOtherActionsOnTheSameKeyOrButton) {
  InputBindings t = InputBindings::Default();
  // The default table must be free of conflicts in both slots, so that each conflict found below
  // comes from the Set just before it.
  for (const auto& a : BindingRemap::Actions())
    for (Slot s : {Slot::Key, Slot::Pad}) EXPECT_TRUE(BindingRemap::Conflicts(t, a, s).empty()) << a;
  ASSERT_TRUE(BindingRemap::Set(t, "Pause", Slot::Key, "Left"));  // steer left's arrow key
  // "Left" is only the alternative key of Horizontal-, whose chosen key is still "A", so the
  // search has to cover the whole key list.
  EXPECT_EQ(BindingRemap::Conflicts(t, "Pause", Slot::Key), (std::vector<std::string>{"Horizontal-"}));
  EXPECT_EQ(BindingRemap::Conflicts(t, "Horizontal-", Slot::Key), (std::vector<std::string>{"Pause"})) << "both rows say so";
  ASSERT_TRUE(BindingRemap::Set(t, "Vertical+", Slot::Pad, "start"));
  // The keyboard clash made above is still in the table, yet the pad slot reports only its own.
  EXPECT_EQ(BindingRemap::Conflicts(t, "Pause", Slot::Pad), (std::vector<std::string>{"Vertical+"}));
  EXPECT_EQ(BindingRemap::Conflicts(t, "Vertical+", Slot::Pad), (std::vector<std::string>{"Pause"}));
}

TEST_F(BindingRemapTest, StoredChoicesLoadAndBadOnesFallBackAndAreRewritten) {
  // The preferences are written directly because Set refuses names like "Banana" and so could not
  // produce them.
  PlayerPrefs::SetString(BindingRemap::PrefKey("Horizontal+", Slot::Key), "L");
  PlayerPrefs::SetString(BindingRemap::PrefKey("Horizontal-", Slot::Key), "Banana");
  PlayerPrefs::SetInt(BindingRemap::PrefKey("Pause", Slot::Pad), 7);  // wrong type
  PlayerPrefs::SetString(BindingRemap::PrefKey("Vertical+", Slot::Pad), "leftshoulder");
  const InputBindings t = BindingRemap::Load();
  EXPECT_EQ(BindingRemap::Get(t, "Horizontal+", Slot::Key), "L");
  EXPECT_EQ(BindingRemap::Get(t, "Horizontal-", Slot::Key), "A");
  EXPECT_EQ(BindingRemap::Get(t, "Pause", Slot::Pad), "start");
  EXPECT_EQ(BindingRemap::Get(t, "Vertical+", Slot::Pad), "leftshoulder");
  // Load also repairs the store: "Banana" becomes "A" and the integer 7 becomes the string
  // "start", while the valid "L" is kept.
  EXPECT_EQ(PlayerPrefs::GetString(BindingRemap::PrefKey("Horizontal-", Slot::Key)), "A");
  EXPECT_EQ(PlayerPrefs::GetString(BindingRemap::PrefKey("Pause", Slot::Pad)), "start");
  EXPECT_EQ(PlayerPrefs::GetString(BindingRemap::PrefKey("Horizontal+", Slot::Key)), "L");
}

TEST_F(BindingRemapTest, TheStoredTableDrivesInputAndResetRestoresTheDefaults) {
  Runtime rt;
  InputBindings t = InputBindings::Default();
  ASSERT_TRUE(BindingRemap::Set(t, "Horizontal+", Slot::Key, "L"));
  // No other call follows, so Store must both save the table and make it the one Input reads.
  BindingRemap::Store(t);
  Input::SetKey("L", true);
  rt.Frame(1.0f / 30);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_GT(Input::tilt(), 0.0f);  // the emulated tilt follows the steering key
  EXPECT_EQ(Input::KeyPressedThisFrame(), "l");
  Input::SetKey("L", false);
  Input::SetKey("D", true);  // the replaced key no longer steers
  rt.Frame(1.0f / 30);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  Input::SetKey("D", false);
  rt.Frame(1.0f / 30);
  // Load reads the preferences again, which shows the choice was saved and not just held in
  // memory.
  EXPECT_EQ(BindingRemap::Get(BindingRemap::Load(), "Horizontal+", Slot::Key), "L");
  BindingRemap::ResetToDefaults();
  // Resetting removes the stored entry instead of writing "D" into it.
  EXPECT_FALSE(PlayerPrefs::HasKey(BindingRemap::PrefKey("Horizontal+", Slot::Key)));
  EXPECT_EQ(BindingRemap::Get(InputBindings::Current(), "Horizontal+", Slot::Key), "D");
  // The fixture's TearDown does not clear Input's static state, so the test does it here.
  Input::Reset();
}

}  // namespace
}  // namespace vx
