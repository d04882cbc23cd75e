// The title screen through its buttons: the direct-start menu, the start button's overlay load
// (a scene that exists, and one that is not built yet), and the overlay's progress display.
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Arc.h"
#include "game/frontend/LoadProgressBar.h"
#include "game/frontend/LoadScene.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace game::test {
namespace {

class StartScreenTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    SetDeveloperShortcuts(true);  // the direct-start menu is a developer's tool
    Enter(kIntroSceneName);  // creates the run-long objects, as in a real run
    Click("skipButton");
    Frames(2);
    ASSERT_EQ(Scene(), kStartSceneName);
  }
  void TearDown() override {
    SetDeveloperShortcuts(false);
    FrontendTest::TearDown();
  }
  // A stand-in scene whose asynchronous build takes `stages` frames.
  void RegisterStandIn(const std::string& name, int stages) {
    vx::SceneManager::RegisterScene(name, [stages](vx::SceneBuild& b) {
      for (int i = 0; i < stages; ++i) b.Stage([i] { vx::GameObject::Create("Part" + std::to_string(i)); });
    });
  }
  static std::vector<LoadProgressBar*> Overlays() { return vx::FindObjectsOfType<LoadProgressBar>(true); }
};

struct MenuCase {
  const char* button;
  const char* scene;
  int busType;
};

TEST_F(StartScreenTest, QuickStartButtonsSetTheBusAndLoadDirectly) {
  const MenuCase cases[] = {{"Bus1", "Route_1", 0}, {"Bus3", "Route_1", 2}, {"Bus5", "Route_1", 4},
                            {"ControlRoom", "ControlRoom", 4}};
  RegisterStandIn("Route_1", 2);
  RegisterStandIn("ControlRoom", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Global::inst->busType = 1;
    Click(c.button);
    EXPECT_TRUE(Overlays().empty()) << "a direct load shows no overlay";
    Frames(1);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(Global::inst->busType, c.busType);
    Enter(kStartSceneName);
  }
}

TEST_F(StartScreenTest, QuickStartMenuOnlyWithTheDeveloperSwitchAndItsRoutesAreTestDrives) {
  RegisterStandIn("Route_1", 1);
  Click("Bus3");
  Frames(1);
  EXPECT_EQ(Scene(), "Route_1");
  EXPECT_TRUE(Global::inst->testDrive);
  Global::inst->testDrive = false;
  SetDeveloperShortcuts(false);
  Enter(kStartSceneName);
  EXPECT_FALSE(vx::GameObject::Find("QuickStartPanel"));
  EXPECT_FALSE(vx::GameObject::Find("Bus3"));
  EXPECT_TRUE(Active("startButton"));
}

TEST_F(StartScreenTest, QuickStartIntoAnUnbuiltSceneIsLoggedAndStays) {
  Click("Bus2");
  Frames(3);
  EXPECT_EQ(Scene(), kStartSceneName);
  EXPECT_NE(vx::Log::LastProblem().find("Route_1"), std::string::npos) << vx::Log::LastProblem();
  EXPECT_TRUE(Active("startButton"));
}

TEST_F(StartScreenTest, StartButtonIntoAnUnbuiltSceneShowsANoticeAndFreesTheScreen) {
  vx::PlayerPrefs::SetInt("Lang", 1);
  TextManager::instance->SetCurrentLanguage(1);
  ASSERT_TRUE(Playing("Start"));
  Click("startButton");
  EXPECT_FALSE(Playing("Start")) << "the old scene's music is stopped before the overlay";
  auto overlays = Overlays();
  ASSERT_EQ(overlays.size(), 1u);
  LoadProgressBar* bar = overlays[0];
  EXPECT_EQ(bar->gameObject()->parent(), vx::GameObject::FindWithTag("UI"));
  Frames(1);
  EXPECT_TRUE(bar->failed());
  EXPECT_FALSE(bar->loading());
  // Done within the first frame: no percentage, the arc stays at its one degree.
  EXPECT_EQ(bar->progressText->text, "");
  EXPECT_FLOAT_EQ(bar->circle->sweep, 1);
  EXPECT_FALSE(bar->loadingView->activeSelf()) << "the dimming would block the screen";
  EXPECT_TRUE(bar->failedNotice->activeSelf());
  EXPECT_EQ(bar->failedText->text, "Dieser Teil der Galaxis ist noch im Bau.");
  EXPECT_NE(vx::Log::LastProblem().find("ControlRoom"), std::string::npos) << vx::Log::LastProblem();
  // The clock stopped by an open window does not keep the notice forever.
  vx::Time::SetTimeScale(0);
  Seconds(bar->noticeSeconds + 0.2f);
  vx::Time::SetTimeScale(1);
  EXPECT_TRUE(Overlays().empty());
  EXPECT_EQ(Scene(), kStartSceneName);
  // And the player can try again.
  Click("startButton");
  EXPECT_EQ(Overlays().size(), 1u);
}

TEST_F(StartScreenTest, OverlayShowsProgressUntilTheSceneReplacesIt) {
  RegisterStandIn("ControlRoom", 4);
  Click("startButton");
  Click("startButton");  // a second click while loading starts nothing new
  auto overlays = Overlays();
  ASSERT_EQ(overlays.size(), 1u);
  vx::Ref<LoadProgressBar> bar(overlays[0]);
  std::vector<std::string> shown;
  std::vector<float> sweeps;
  for (int frame = 0; frame < 20 && Scene() != "ControlRoom"; ++frame) {
    ASSERT_TRUE(bar) << "the overlay went before the new scene came";
    shown.push_back(bar->progressText->text);
    sweeps.push_back(bar->circle->sweep);
    Frames(1);
  }
  EXPECT_EQ(Scene(), "ControlRoom");
  EXPECT_FALSE(bar) << "the overlay ends with the old scene";
  ASSERT_GE(shown.size(), 3u);
  // Rising percentages with the arc at the same share of 360 degrees; never 100 %: progress is
  // shown only while the load is unfinished.
  for (size_t i = 1; i < shown.size(); ++i) {
    int prev = std::stoi(shown[i - 1]), cur = std::stoi(shown[i]);
    EXPECT_GE(cur, prev) << i;
    EXPECT_LT(cur, 100);
    EXPECT_NEAR(sweeps[i], cur * 3.6f, 1.81f) << shown[i];  // whole percent, rounded
    EXPECT_EQ(shown[i].back(), '%');
  }
  EXPECT_GT(std::stoi(shown.back()), std::stoi(shown[1]));
}

TEST_F(StartScreenTest, OverlayForOtherUsersLeavesTheMusicPlaying) {
  RegisterStandIn("Route_2", 2);
  ASSERT_TRUE(Playing("Start"));
  LoadProgressBar* bar = LoadScene::ShowOverlay("Route_2");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(Playing("Start"));
  Frames(5);
  EXPECT_EQ(Scene(), "Route_2");
}

TEST_F(StartScreenTest, LanguageButtonsRelabelTheTitleScreen) {
  Click("germanButton");
  Frames(1);
  EXPECT_EQ(vx::PlayerPrefs::GetInt("Lang", -1), 1);
  EXPECT_EQ(TextOf("UI/startButton/Label"), "Zum Kontrollraum");
  EXPECT_EQ(TextOf("quickStartHeading"), "Schnellstart");
  EXPECT_TRUE(Active("UI/LanguagePanel/germanButton/activeMarker"));
  EXPECT_FALSE(Active("UI/LanguagePanel/englishButton/activeMarker"));
  Click("englishButton");
  Frames(1);
  EXPECT_EQ(TextOf("UI/startButton/Label"), "Enter the control room");
  EXPECT_EQ(TextOf("UI/QuickStartPanel/ControlRoom/Label"), "Control room");
  EXPECT_TRUE(Active("UI/LanguagePanel/englishButton/activeMarker"));
  EXPECT_FALSE(Active("UI/LanguagePanel/germanButton/activeMarker"));
}

}  // namespace
}  // namespace game::test
