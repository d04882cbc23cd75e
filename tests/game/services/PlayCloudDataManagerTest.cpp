// PlayCloudDataManager driven by the scripted services: sign-in, the slot load and save with
// every answer the services can give, the quirks callers rely on, the guard against the endless
// sign-in/load loop, and the leaderboard and achievement reports.
#include <algorithm>

#include "game/services/ScriptedGameServices.h"
#include "tests/game/services/CloudFixture.h"

namespace game::test {
namespace {

using Request = ScriptedGameServices::Request;
using Status = SavedGameRequestStatus;

// Holds the scripted services in a shared pointer that StartGame also receives, so a test can
// still fill the slot or script answers after the game has started and the manager sees the
// change.
class CloudManagerTest : public CloudTest {
 protected:
  std::shared_ptr<ScriptedGameServices> services_ = std::make_shared<ScriptedGameServices>();
  ScriptedGameServices& s() { return *services_; }
};

// Pins the frame-by-frame order of a start-up load: sign-in, open, read, then delivery by a
// waiting routine. The tests below rely on the same rhythm when they choose their frame counts.
TEST_F(CloudManagerTest, StartSignedInWithAFilledSlotReplacesTheStateAfterTheRead) {
  s().signedIn = true;
  Global* g = StartGame(services_);
  // The slot can be filled after StartGame because its content is not read until some frames
  // later.
  s().slot = Bytes(SaveText(12345, 17));
  // The 5 holds the read's answer back for five frames, so the first Frames(3) ends with the read
  // pending and the Frames(5) further down ends on its answer.
  s().Script(Request::Read, Status::Success, 5);
  Frames(3);  // set-up, sign-in answered, open answered: the read is under way
  EXPECT_EQ((std::vector<std::string>{"Activate savedGames debugLog", "Authenticate", "Open game_save_data", "Read"}),
            s().calls);
  EXPECT_EQ(s().lastSource, DataSource::ReadCacheOrNetwork);
  EXPECT_EQ(s().lastStrategy, ConflictResolutionStrategy::UseLongestPlaytime);
  EXPECT_TRUE(manager_->isProcessing());
  EXPECT_EQ(g->money, 30000) << "nothing before the read answers";
  Frames(5);  // the read answers
  // The flag falls one frame before the state changes. A caller that sees isProcessing() false
  // must not yet take the loaded money and trips as being in place.
  EXPECT_FALSE(manager_->isProcessing());
  EXPECT_EQ(g->money, 30000) << "the waiting routine delivers a frame later";
  Frames(1);
  EXPECT_EQ(g->money, 12345);
  EXPECT_EQ(g->trips, 17);
  EXPECT_EQ(manager_->loadedData(), SaveText(12345, 17));
}

// An empty slot is no error: the load ends in the Start scene with the starting money, and the
// manager is free to save.
TEST_F(CloudManagerTest, EmptySlotGoesBackToStartAndTheFirstSaveWritesTheSlot) {
  s().signedIn = true;
  Global* g = StartGame(services_);
  Frames(8);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "Start");
  EXPECT_EQ(g->money, 30000);
  EXPECT_TRUE(manager_->loadedData().empty());
  g->money = 31000;
  g->SaveCurrentGame();
  EXPECT_TRUE(manager_->isProcessing()) << "a save is under way at once";
  EXPECT_EQ(s().Count("Commit"), 0) << "nothing is answered inside the call";
  // The save needs its own open before the commit, hence several frames between the call and the
  // stored bytes.
  Frames(4);
  ASSERT_EQ(s().Count("Commit"), 1);
  EXPECT_TRUE(s().lastUpdateWasEmpty);
  // Comparing with the text of the present state works because nothing changes the state between
  // the save and this check.
  EXPECT_EQ(s().slot, Bytes(SaveGame::ToText(*g)));
  EXPECT_FALSE(manager_->isProcessing());
}

// A save while signed out turns into a sign-in, and the text to be saved is dropped. The load that
// follows then overwrites the unsaved progress, here 1 with 5555.
TEST_F(CloudManagerTest, SaveWhileSignedOutStoresNothingSignsInAndThenLoadsTheSlot) {
  // The scripted refusal is used up by the first sign-in. The one that the save triggers gets the
  // ordinary answer and succeeds.
  s().Script(Request::SignIn, false);  // the sign-in at start fails
  Global* g = StartGame(services_);
  s().slot = Bytes(SaveText(5555));
  Frames(4);
  EXPECT_EQ(s().Count("Open"), 0);
  // The 1 differs from both the starting 30000 and the slot's 5555, so the final check shows which
  // value won.
  g->money = 1;
  g->SaveCurrentGame();
  Frames(8);
  EXPECT_EQ(s().Count("Commit"), 0) << "the text is not stored";
  EXPECT_EQ(s().Count("Authenticate"), 2);
  EXPECT_EQ(s().Count("Open"), 1) << "the successful sign-in loads the slot";
  EXPECT_EQ(g->money, 5555) << "the loaded game replaces the state in play";
}

// Covers the guard for a load requested while another is pending: it is deferred, and the sign-in
// it turns into must not start a load of its own, or the two would call each other without end.
TEST_F(CloudManagerTest, LoadWhileAnOperationIsUnderWayBecomesASignInAndDoesNotLoopForever) {
  s().signedIn = true;
  Global* g = StartGame(services_);
  s().slot = Bytes(SaveText(4444));
  // Twenty frames of delay keep the open pending, so that the second request surely arrives while
  // the flag is set.
  s().Script(Request::Open, Status::Success, 20);
  Frames(3);
  ASSERT_TRUE(manager_->isProcessing());
  g->InitCloudLoad();
  EXPECT_EQ(s().Count("Authenticate"), 2) << "the request became a sign-in";
  EXPECT_TRUE(manager_->loadDeferred());
  // Sixty frames go well past the delayed open, so a loop would show up as growing Authenticate
  // and Open counts.
  Frames(60);
  EXPECT_EQ(s().Count("Authenticate"), 2) << "the sign-in while signed in does not start another load";
  EXPECT_EQ(s().Count("Open"), 1);
  EXPECT_EQ(g->money, 4444) << "the first load finished";
  EXPECT_TRUE(manager_->loadDeferred()) << "no save and no scene yet";
  vx::SceneManager::LoadScene("Start");  // the next scene runs the deferred load once
  Frames(10);
  EXPECT_EQ(s().Count("Open"), 2);
  EXPECT_FALSE(manager_->loadDeferred());
  // More frames after the deferred load prove that it ran once and did not defer itself again.
  Frames(30);
  EXPECT_EQ(s().Count("Open"), 2);
  EXPECT_EQ(s().Count("Authenticate"), 2);
}

// After a failed open the processing flag stays set and the start-up load's routine keeps waiting.
// The test follows how a later save frees both, and what the waiting routine then delivers.
TEST_F(CloudManagerTest, FailedOpenKeepsTheFlagAndALaterSaveReleasesTheWaitingLoadWithTheSavedText) {
  s().signedIn = true;
  Global* g = StartGame(services_);
  s().slot = Bytes(SaveText(9999));
  s().Script(Request::Open, Status::TimeoutError);
  Frames(6);
  EXPECT_TRUE(manager_->isProcessing()) << "a failed open leaves the flag set";
  EXPECT_EQ(vx::Log::LastProblem().find("Error opening Saved GameTimeoutError") != std::string::npos, true)
      << vx::Log::LastProblem();
  EXPECT_EQ(s().Count("Read"), 0);
  // A load now is a sign-in only, and it does not loop.
  g->InitCloudLoad();
  // Long enough for the sign-in to be answered. The Open count of 1 is still the failed one.
  Frames(20);
  EXPECT_EQ(s().Count("Authenticate"), 2);
  EXPECT_EQ(s().Count("Open"), 1);
  // The save neither waits nor tests the flag; its commit releases the waiting load.
  g->money = 777;
  g->SaveCurrentGame();
  // The text is taken before money is set to 1, so it matches what the save was given. The money
  // then goes 777, 1, 777, and the last step can only come from the delivery.
  const std::string saved = SaveGame::ToText(*g);
  g->money = 1;
  Frames(3);
  EXPECT_FALSE(manager_->isProcessing());
  EXPECT_EQ(manager_->loadedData(), saved);
  EXPECT_EQ(g->money, 777) << "the waiting routine delivered the saved text, not the slot's";
  // Then the deferred load reads the slot (which now holds the saved text) once.
  Frames(10);
  // The three opens are the failed one, the save's and the deferred load's. Only the last goes on
  // to a read, which is why Read stands at 1.
  EXPECT_EQ(s().Count("Open"), 3);
  EXPECT_EQ(s().Count("Read"), 1);
  EXPECT_EQ(g->money, 777);
}

TEST_F(CloudManagerTest, ReadAndCommitFailuresAreLoggedAndLeaveTheState) {
  struct Case {
    Request kind;
    Status status;
    const char* warning;
  };
  for (const Case& c : {Case{Request::Read, Status::InternalError, "InternalError"},
                        Case{Request::Commit, Status::AuthenticationError, "Error SavingAuthenticationError"}}) {
    // Each case gets a new runtime and new services, so that call counts, scripts and slot content
    // do not carry over.
    StartRuntime();
    services_ = std::make_shared<ScriptedGameServices>();
    s().signedIn = true;
    Global* g = StartGame(services_);
    s().slot = Bytes(SaveText(2222));
    // A read failure has to be in place before the start-up load reaches its read. The commit
    // failure is scripted later, once that load has finished and there is a game to save.
    if (c.kind == Request::Read) s().Script(c.kind, c.status);
    bool warned = false;
    // The log is asked after each single frame, because LastProblem gives just the latest problem
    // and a later one could hide the expected warning.
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) {
        Frames(1);
        warned = warned || vx::Log::LastProblem().find(c.warning) != std::string::npos;
      }
    };
    step(8);
    if (c.kind == Request::Commit) {
      s().Script(c.kind, c.status);
      g->money = 3;
      g->SaveCurrentGame();
      step(4);
    }
    EXPECT_FALSE(manager_->isProcessing()) << c.warning;
    EXPECT_TRUE(warned) << c.warning;
    // With the failed read the starting 30000 stays. In the commit case the load has delivered
    // 2222, the test sets 3, and the failed save leaves that 3 alone.
    EXPECT_EQ(g->money, c.kind == Request::Read ? 30000 : 3) << c.warning;
    if (c.kind == Request::Commit) EXPECT_EQ(s().slot, Bytes(SaveText(2222))) << "the slot keeps what it had";
  }
}

// Strings are already UTF-8 in memory, so both conversions must pass bytes through unchanged and
// never split or widen an umlaut.
TEST_F(CloudManagerTest, TextIsStoredAsUtf8Bytes) {
  EXPECT_EQ(PlayCloudDataManager::StringToBytes("abc"), (std::vector<uint8_t>{0x61, 0x62, 0x63}));
  EXPECT_EQ(PlayCloudDataManager::StringToBytes("\xC3\xA4"), (std::vector<uint8_t>{0xC3, 0xA4})) << "ä";
  EXPECT_EQ(PlayCloudDataManager::BytesToString({0x4D, 0xC3, 0xBC}), "M\xC3\xBC");
  // Through a real commit: a German bus name reaches the slot as two bytes per umlaut.
  s().signedIn = true;
  Global* g = StartGame(services_);
  // Lets the start-up load of the empty slot finish first, so that it cannot interfere with the
  // name set below.
  Frames(6);
  g->bus.nameGerman = "Gr\xC3\xBCn";
  g->SaveCurrentGame();
  Frames(4);
  const std::string slot(s().slot.begin(), s().slot.end());
  EXPECT_NE(slot.find("\"nameGerman\":\"Gr\xC3\xBCn\""), std::string::npos) << slot;
}

// Rows sit on both sides of a condition: with 30 trips, satisfaction 90 earns the tourist bus
// achievement and 89.9 does not; with 250000 in cash, an open credit withholds the professional
// one.
TEST_F(CloudManagerTest, AchievementsAreReportedInTheTablesOrderForEveryConditionThatHolds) {
  struct Case {
    int trips, planets, money;
    bool credit;
    float satisfaction;
    std::vector<std::string*> expected;
  };
  const std::vector<Case> cases = {
      {10, 5, 40000, true, 100, {&GPGSIds::achievement_minibus_driver}},
      {30, 0, 1000, false, 90,
       {&GPGSIds::achievement_minibus_driver, &GPGSIds::achievement_school_bus_driver,
        &GPGSIds::achievement_tourist_bus_driver}},
      {30, 0, 1000, false, 89.9f, {&GPGSIds::achievement_minibus_driver, &GPGSIds::achievement_school_bus_driver}},
      {0, 0, 250000, true, 100, {}},
      {0, 0, 250000, false, 100, {&GPGSIds::achievement_professional_bus_driver}},
      {100, 36, 500000, false, 95,
       {&GPGSIds::achievement_minibus_driver, &GPGSIds::achievement_public_bus_driver,
        &GPGSIds::achievement_school_bus_driver, &GPGSIds::achievement_tourist_bus_driver,
        &GPGSIds::achievement_professional_bus_driver, &GPGSIds::achievement_best_living_bus_driver,
        &GPGSIds::achievement_best_bus_driver_ever}},
  };
  s().signedIn = true;
  Global* g = StartGame(services_);
  Frames(6);
  for (const Case& c : cases) {
    g->trips = c.trips;
    // The same Global serves all rows, so the planets of the row before must go or they would add
    // up.
    g->visitedPlanets.clear();
    for (int p = 0; p < c.planets; ++p) g->AddVisitedPlanet(p);
    g->money = c.money;
    // One non-zero value among the four is enough to count as having a credit.
    g->credit = {c.credit ? 20 : 0, 0, 0, 0};
    g->satisfaction = c.satisfaction;
    // Drops the start-up calls and those of the previous row, since the whole list is compared
    // below.
    s().calls.clear();
    manager_->SetPlayGamesService();
    // The score is expected first, in every row, even with 0 trips. Comparing full lists also
    // catches a wrong order and an achievement reported without being earned.
    std::vector<std::string> expected = {"Score " + GPGSIds::leaderboard_highscore__number_of_trips + " " +
                                         std::to_string(c.trips)};
    for (const std::string* id : c.expected) expected.push_back("Progress " + *id + " 100");
    EXPECT_EQ(s().calls, expected) << c.trips << " trips, cash " << c.money << ", satisfaction " << c.satisfaction;
  }
  Frames(2);
  EXPECT_FALSE(s().HasPendingAnswers());
}

// Three requests while signed out produce a single Authenticate and no report. Nothing is queued
// for later, so the caller has to ask again after the sign-in.
TEST_F(CloudManagerTest, SignedOutReportsNothingAndTheNextBuildAfterASignInDoes) {
  s().Script(Request::SignIn, false);
  Global* g = StartGame(services_);
  Frames(4);
  // The slot is empty, so the load after the sign-in leaves these 12 trips alone; they reappear in
  // the score and are enough for the minibus achievement.
  g->trips = 12;
  s().calls.clear();
  manager_->SetPlayGamesService();
  manager_->ShowAchievment();
  manager_->ShowLeaderboard();
  EXPECT_EQ(s().calls, (std::vector<std::string>{"Authenticate"}));
  Frames(4);  // that sign-in succeeds (and, signed in, loads the slot)
  s().calls.clear();
  manager_->SetPlayGamesService();
  manager_->ShowAchievment();
  manager_->ShowLeaderboard();
  EXPECT_EQ(s().calls, (std::vector<std::string>{"Score " + GPGSIds::leaderboard_highscore__number_of_trips + " 12",
                                                 "Progress " + GPGSIds::achievement_minibus_driver + " 100",
                                                 "ShowAchievements", "ShowLeaderboard"}));
}

TEST_F(CloudManagerTest, LocalFileModeNeverReadsTheSlotAndASecondManagerRemovesItself) {
  // Has to be set before StartGame, because the start-up load is what it changes. Sign-in still
  // takes place in this mode; only the slot is left unopened.
  Global::developmentEnvironment = true;
  s().signedIn = true;
  Global* g = StartGame(services_);
  s().slot = Bytes(SaveText(8888));
  // The duplicate is added before any frame has run, so it competes with the first manager during
  // start-up. Its whole object must be gone afterwards, with instance still pointing at the first.
  vx::GameObject* second = vx::GameObject::Create("PlayCloudDataManager2");
  second->AddComponent<PlayCloudDataManager>();
  Frames(8);
  EXPECT_EQ(s().Count("Open"), 0);
  EXPECT_EQ(s().Count("Authenticate"), 1) << "only the live manager signs in";
  EXPECT_EQ(g->money, 30000);
  EXPECT_EQ(PlayCloudDataManager::instance.Get(), manager_);
  EXPECT_EQ(vx::GameObject::Find("PlayCloudDataManager2"), nullptr);
}

}  // namespace
}  // namespace game::test
