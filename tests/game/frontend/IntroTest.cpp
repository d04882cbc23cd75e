// The intro scene through its own controls: the language it starts in, the language buttons,
// the music it asks for, and the hand-over to "Start" (by its sequence or the skip button).
#include "game/frontend/IntroSequence.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace game::test {
namespace {

struct StoredLanguageCase {
  const char* name;
  int stored;  // -1: no stored value
  int expected;
};

TEST_F(FrontendTest, IntroStartsInTheStoredLanguageAndStoresIt) {
  const StoredLanguageCase cases[] = {
      {"nothing stored", -1, 0},
      {"German stored", 1, 1},
      {"English stored", 0, 0},
      {"damaged value", 7, 0},  // an unknown language would show only empty labels
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vx::PlayerPrefs::DeleteKey("Lang");
    if (c.stored >= 0) vx::PlayerPrefs::SetInt("Lang", c.stored);
    Enter(kIntroSceneName);
    Frames(1);
    ASSERT_TRUE(TextManager::instance) << "the intro creates the run-long objects";
    ASSERT_TRUE(Global::inst);
    EXPECT_EQ(vx::PlayerPrefs::GetInt("Lang", -1), c.expected);
    EXPECT_EQ(TextManager::instance->GetCurrentLanguage(), c.expected);
    EXPECT_EQ(Active("taglineEN"), c.expected == 0);
    EXPECT_EQ(Active("taglineDE"), c.expected == 1);
    EXPECT_EQ(Active("chooseLanguageEN"), c.expected == 0);
    EXPECT_EQ(Active("LabelDE"), c.expected == 1);  // the skip button's German label
    EXPECT_FALSE(TextOf(c.expected == 0 ? "taglineEN" : "taglineDE").empty());
  }
}

TEST_F(FrontendTest, LanguageButtonsSwitchLabelsAndStoreAtOnce) {
  Enter(kIntroSceneName);
  Click("germanButton");
  EXPECT_EQ(vx::PlayerPrefs::GetInt("Lang", -1), 1);
  EXPECT_EQ(TextManager::instance->GetCurrentLanguage(), 1);
  EXPECT_TRUE(Active("taglineDE"));
  EXPECT_FALSE(Active("taglineEN"));
  EXPECT_EQ(TextOf("taglineDE"), "Ein interplanetares Busunternehmen");
  EXPECT_TRUE(Active("UI/LanguagePanel/germanButton/activeMarker"));
  EXPECT_FALSE(Active("UI/LanguagePanel/englishButton/activeMarker"));
  Click("englishButton");
  EXPECT_EQ(vx::PlayerPrefs::GetInt("Lang", -1), 0);
  EXPECT_TRUE(Active("taglineEN"));
  EXPECT_FALSE(Active("taglineDE"));
  // The choice is kept into the next scene.
  Click("germanButton");
  Click("skipButton");
  Frames(2);
  ASSERT_EQ(Scene(), kStartSceneName);
  EXPECT_EQ(TextOf("UI/startButton/Label"), "Zum Kontrollraum");
}

TEST_F(FrontendTest, IntroSequencePlaysIntroMusicThenHandsOverToStart) {
  Enter(kIntroSceneName);
  auto* seq = vx::FindObjectOfType<IntroSequence>();
  ASSERT_NE(seq, nullptr);
  EXPECT_FALSE(Playing("Intro"));
  Seconds(seq->musicAt + 0.1f);
  EXPECT_TRUE(Playing("Intro"));
  EXPECT_EQ(Scene(), kIntroSceneName);
  Seconds(seq->menuAt - seq->musicAt - 0.5f);
  EXPECT_EQ(Scene(), kIntroSceneName) << "left before the sequence ended";
  Seconds(1.0f);
  EXPECT_EQ(Scene(), kStartSceneName);
  // Leaving the intro silenced it and started the title music.
  EXPECT_FALSE(Playing("Intro"));
  EXPECT_TRUE(Playing("Start"));
}

TEST_F(FrontendTest, SkipLeavesTheIntroWhileItsMusicPlays) {
  Enter(kIntroSceneName);
  Seconds(1);
  ASSERT_TRUE(Playing("Intro"));
  SoundManager::instance->PlaySound("siren");  // any other sound playing is stopped as well
  ASSERT_TRUE(Playing("siren"));
  Click("skipButton");
  Frames(1);
  EXPECT_EQ(Scene(), kStartSceneName);
  EXPECT_FALSE(Playing("Intro"));
  EXPECT_FALSE(Playing("siren"));
  EXPECT_TRUE(Playing("Start"));
  // The intro's sequence died with it: nothing reloads "Start" or restarts the music later.
  SoundManager::instance->StopAllSounds();
  Seconds(10);
  EXPECT_EQ(Scene(), kStartSceneName);
  EXPECT_FALSE(Playing("Start"));
}

}  // namespace
}  // namespace game::test
