// The game-over screen through the real scene and its buttons: what it shows of the lost
// company, the reset and save on entry, the restart, the recommendation in each language and
// the website button bound to the configured address only.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/DeviceServices.h"
#include "game/frontend/GameOver.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/UiKit.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace game::test {
namespace {

class GameOverTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    RegisterGameOverScene();
    auto services = std::make_unique<vx::HeadlessDeviceServices>();
    device = services.get();
    vx::DeviceServices::Set(std::move(services));
    Frames(1);  // the game state starts (its starting values and the save file) before play
  }
  void TearDown() override {
    vx::DeviceServices::Set(nullptr);
    SetAuthoredDataFolder({});
    FrontendTest::TearDown();
  }
  // A lost company: some trips, planets, debts and a reason, as the route or the control room
  // leave it.
  static void LoseCompany(int trips, int planets) {
    Global& g = *Global::inst;
    g.trips = trips;
    g.visitedPlanets.clear();
    for (int p = 0; p < planets; ++p) g.visitedPlanets.push_back(p * 3 + 1);
    g.money = 740;
    g.credit = {20, 20, 0, 0};
    g.planetNumber = 17;
    g.gameOverReason = TextManager::instance->GetText("gameOverReason_1");
  }
  static void SetLanguage(int stored, int shown) {
    vx::PlayerPrefs::SetInt(TextManager::kLanguageKey, stored);
    TextManager::instance->SetCurrentLanguage(shown);
  }
  static std::string T(const std::string& id, int lang) { return FrontendTextIn(id, lang, "<missing " + id + ">"); }
  static nlohmann::json SavedFile() {
    std::ifstream in(Global::LocalSavePath());
    return nlohmann::json::parse(in, nullptr, false);
  }
  // An authored data folder whose tuning file holds only `links`, so the screen built next
  // binds its website button to that.
  void UseLinks(const nlohmann::json& links) {
    nlohmann::json tuning = nlohmann::json::object();
    if (!links.is_null()) tuning["links"] = links;
    std::ofstream(links_.path() / "tuning.json") << tuning.dump();
    SetAuthoredDataFolder(links_.path());
  }
  static GameOver* Screen() { return vx::FindObjectOfType<GameOver>(); }

  vx::HeadlessDeviceServices* device = nullptr;
  vx::test::TempFolder links_;
};

TEST_F(GameOverTest, ShowsTheLostCompanyThenResetsAndSavesTheStartingGame) {
  LoseCompany(12, 5);
  const std::string reason = Global::inst->gameOverReason;
  Enter(kGameOverSceneName);
  ASSERT_EQ(Scene(), kGameOverSceneName);

  EXPECT_EQ(TextOf("reasonText"), reason);
  EXPECT_EQ(TextOf("resultText"), T("trips", 0) + "12" + "  " + T("visitedPlanets", 0) + "5");
  EXPECT_EQ(TextOf("supportText"), T("support", 0));
  EXPECT_TRUE(Playing("Intro"));

  // The state is the starting game at once, and so is the file: leaving the app here and
  // starting again cannot bring the lost company back.
  const Global& g = *Global::inst;
  EXPECT_EQ(g.trips, 0);
  EXPECT_EQ(g.money, 30000);
  EXPECT_TRUE(g.visitedPlanets.empty());
  EXPECT_EQ(g.planetNumber, 2);
  const nlohmann::json saved = SavedFile();
  ASSERT_TRUE(saved.is_object()) << "no save file after entering the screen";
  EXPECT_EQ(saved.at("trips"), 0);
  EXPECT_EQ(saved.at("money"), 30000);
  EXPECT_TRUE(saved.at("visitedPlanets").empty());
  EXPECT_EQ(saved.at("credit"), nlohmann::json::array({0, 0, 0, 0}));

  Global::inst->trips = 99;  // a later start reads the file, not what is in memory
  Global::inst->StartGameFromLocalStorage();
  EXPECT_EQ(Global::inst->trips, 0);
  EXPECT_EQ(Global::inst->money, 30000);
}

TEST_F(GameOverTest, ReachedWithoutAReasonStillSaysWhatHappened) {
  LoseCompany(0, 0);
  Global::inst->gameOverReason.clear();
  Enter(kGameOverSceneName);
  EXPECT_EQ(TextOf("reasonText"), T("gameOverNoReason", 0));
}

TEST_F(GameOverTest, RestartStopsTheIntroPlaysStartAndLoadsTheStartScene) {
  LoseCompany(3, 2);
  Enter(kGameOverSceneName);
  ASSERT_TRUE(Playing("Intro"));
  Global::inst->trips = 4;  // whatever happens on the screen, the restart begins afresh
  Click("restartButton");
  EXPECT_FALSE(Playing("Intro"));
  EXPECT_TRUE(Playing("Start")) << "playing before the start scene shows";
  Frames(2);
  EXPECT_EQ(Scene(), kStartSceneName);
  EXPECT_EQ(Global::inst->trips, 0);
  EXPECT_EQ(SavedFile().at("trips"), 0);
  EXPECT_FLOAT_EQ(vx::Time::timeScale(), 1);
}

struct LanguageCase {
  int stored, shown;  // the stored "Lang" and the catalogue's current language
  int shareLang;      // the language of the recommendation: the stored setting decides
};

TEST_F(GameOverTest, TextsAndTheRecommendationFollowTheLanguage) {
  const LanguageCase cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}};
  UseLinks({{"website", "https://skyhopps.example/"}, {"storeLink", "https://store.example/skyhopps"}});
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", shown " << c.shown);
    SetLanguage(c.stored, c.shown);
    LoseCompany(7, 3);
    Enter(kGameOverSceneName);
    EXPECT_EQ(TextOf("resultText"), T("trips", c.shown) + "7  " + T("visitedPlanets", c.shown) + "3");
    EXPECT_EQ(TextOf("supportText"), T("support", c.shown));
    EXPECT_EQ(ui::ButtonLabel(Find("restartButton")->GetComponent<vx::Button>())->text, T("gameOverRestart", c.shown));
    EXPECT_EQ(TextOf("gameOverTitle"), T("gameOverTitle", c.shown));

    device->shared.clear();
    Click("shareButton");
    ASSERT_EQ(device->shared.size(), 1u);
    EXPECT_EQ(device->shared[0].text, T("shareRecommendation", c.shareLang) + " https://store.example/skyhopps");
    EXPECT_EQ(device->shared[0].subject, "Vexaloria Skyhopps");
  }
  EXPECT_NE(T("shareRecommendation", 0), T("shareRecommendation", 1));
}

struct ShareNoticeCase {
  vx::ShareOutcome outcome;
  const char* noticeId;  // nullptr: the platform's own sheet is the answer, no notice
};

TEST_F(GameOverTest, ShareTellsThePlayerWhereTheTextWentAndTheNoticeFades) {
  const ShareNoticeCase cases[] = {{vx::ShareOutcome::CopiedToClipboard, "shareCopied"},
                                   {vx::ShareOutcome::Failed, "shareFailed"},
                                   {vx::ShareOutcome::SheetShown, nullptr},
                                   {vx::ShareOutcome::Recorded, nullptr}};
  LoseCompany(1, 1);
  Enter(kGameOverSceneName);
  EXPECT_FALSE(Active("noticeText"));
  for (const ShareNoticeCase& c : cases) {
    SCOPED_TRACE(c.noticeId ? c.noticeId : "no notice");
    device->shareOutcome = c.outcome;
    Click("shareButton");
    Frames(1);
    EXPECT_EQ(Active("noticeText"), c.noticeId != nullptr);
    if (c.noticeId) {
      EXPECT_EQ(TextOf("noticeText"), T(c.noticeId, 0));
    }
    Seconds(GameOver::kNoticeSeconds + 0.5f);
    EXPECT_FALSE(Active("noticeText")) << "the notice goes after a while";
  }
  // A second share while the first notice shows keeps it for its full time again.
  device->shareOutcome = vx::ShareOutcome::CopiedToClipboard;
  Click("shareButton");
  Seconds(GameOver::kNoticeSeconds - 1);
  Click("shareButton");
  Seconds(2);
  EXPECT_TRUE(Active("noticeText"));
}

struct WebsiteCase {
  nlohmann::json links;
  bool opened;       // the configured address reached the browser
  bool interactable;
};

TEST_F(GameOverTest, WebsiteButtonOpensOnlyTheConfiguredHttpAddress) {
  const WebsiteCase cases[] = {
      {{{"website", "https://skyhopps.example/news"}, {"storeLink", "https://s"}}, true, true},
      {{{"website", "http://skyhopps.example"}, {"storeLink", "https://s"}}, true, true},
      {{{"website", "file:///etc/passwd"}, {"storeLink", "https://s"}}, false, true},
      {{{"website", "https://skyhopps.example/; rm -rf ~"}, {"storeLink", "https://s"}}, false, true},
      {{{"storeLink", "https://s"}}, false, false},  // no address configured
      {nullptr, false, false},                       // no links at all
  };
  vx::Log::SetStderrEnabled(false);
  for (const WebsiteCase& c : cases) {
    SCOPED_TRACE(c.links.dump());
    UseLinks(c.links);
    LoseCompany(1, 1);
    Enter(kGameOverSceneName);
    device->openedUrls.clear();
    vx::Button* button = Find("websiteButton")->GetComponent<vx::Button>();
    EXPECT_EQ(button->interactable, c.interactable);
    button->Click();
    if (c.opened) {
      ASSERT_EQ(device->openedUrls.size(), 1u);
      EXPECT_EQ(device->openedUrls[0], c.links.at("website"));
      EXPECT_FALSE(Active("noticeText"));
    } else {
      EXPECT_TRUE(device->openedUrls.empty());
      if (c.interactable) {
        EXPECT_EQ(TextOf("noticeText"), T("websiteFailed", 0));
      }
    }
  }
}

TEST_F(GameOverTest, TheAuthoredLinksAreWebAddresses) {
  const GameLinks links = GameLinks::Load(VX_SOURCE_DIR "/data");
  EXPECT_TRUE(vx::DeviceServices::IsOpenableUrl(links.website)) << links.website;
  EXPECT_TRUE(vx::DeviceServices::IsOpenableUrl(links.storeLink)) << links.storeLink;
}

}  // namespace
}  // namespace game::test
