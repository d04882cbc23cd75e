// Headless: the options window, the tutorials, the rules window and the rental offer in the
// real control room (and the route where they act there), driven through their controls.
#include <string>

#include <fstream>

#include "engine/core/Prefab.h"
#include "engine/input/BindingRemap.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/company/Finance.h"
#include "game/frontend/DisplayOptions.h"
#include "game/frontend/FPSDisplay.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/RentPremiumBus.h"
#include "game/frontend/RulesOfTheGame.h"
#include "game/frontend/Tutorial.h"
#include "game/frontend/TutorialCatalogue.h"
#include "game/shell/DisplaySettings.h"
#include "game/route/Bus.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

// Shared steps for the windows opened from the control room. Tests work the controls by object
// name and then compare the places where a choice must arrive: the stored preference, the live
// game state and what the screen shows.
class RoomWindows : public ControlRoomTest {
 protected:
  void SetUp() override {
    ControlRoomTest::SetUp();
    // Deleting the game and resetting the tutorials both end in "Start". An empty scene under that
    // name lets a test check the arrival by name without building the title screen.
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
  }
  // The returned window lives only until it closes or the scene changes, so a test must not use
  // the reference after CloseOptions.
  OptionsMenu& OpenOptions() {
    EXPECT_TRUE(Click("optionsButton"));
    Frames(10);  // past the opening animation
    OptionsMenu* m = vx::FindObjectOfType<OptionsMenu>();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // The ten frames let the closing finish. Only after them do the tests expect the window object
  // to be gone and the clock to run again.
  void CloseOptions() {
    EXPECT_TRUE(Click("closeButton"));
    Frames(10);
  }
  static std::string ButtonLabelText(const char*) {
    vx::GameObject* b = FindAny("optionsButton");
    vx::GameObject* l = b ? b->FindChild("Label") : nullptr;
    // A missing button or label reads as an empty string, so the comparison in the test fails with
    // a readable message.
    return l ? l->GetComponent<vx::Text>()->text : "";
  }
  // The named slider must exist, so the options window has to be open first.
  static vx::Slider* SliderOf(const char* name) { return FindAny(name)->GetComponent<vx::Slider>(); }
  // Replaces the whole content of the field, so a case never builds on the text of the one before.
  // The value is applied only when the matching set button is clicked.
  static void Type(const char* field, const std::string& text) { FindAny(field)->GetComponent<vx::InputField>()->SetText(text); }
  // A tutorial's object is named after its id. Null is a meaningful answer here: it is how the
  // tests see that a finished tutorial has been removed.
  static Tutorial* Tut(const std::string& id) {
    vx::GameObject* go = FindAny(id);
    return go ? go->GetComponent<Tutorial>() : nullptr;
  }
};

TEST_F(RoomWindows, OptionsStoreDefaultsStopTheClockAndOpenOnce) {
  OpenRoom();
  // Checked before the window opens, which shows that opening the options writes the default
  // volumes and opening the room does not.
  EXPECT_FALSE(vx::PlayerPrefs::HasKey("VolumeSFX"));
  OptionsMenu& m = OpenOptions();
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("VolumeSFX", -1), 0.5f);
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("VolumeMusic", -1), 0.5f);
  EXPECT_FLOAT_EQ(SliderOf("SliderSFX")->value(), 0.5f);
  EXPECT_FLOAT_EQ(SliderOf("SliderMusic")->value(), 0.5f);
  EXPECT_EQ(vx::Time::timeScale(), 0.0f);
  // A second window created while one is open removes itself; the first stays.
  vx::Instantiate("OptionsWindow", {}, {}, FindAny("MenuCanvas"));
  // Gives the second window time to start, notice the first and be removed before the windows are
  // counted.
  Frames(2);
  EXPECT_EQ(vx::FindObjectsOfType<OptionsMenu>().size(), 1u);
  // A count of one would also hold if the newcomer had replaced the first window, so the identity
  // is compared too.
  EXPECT_EQ(vx::FindObjectOfType<OptionsMenu>(), &m);
  // The new volume is in the preferences while the window is still open; it does not wait for
  // closing.
  SliderOf("SliderMusic")->SetValue(0.2f);
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("VolumeMusic", -1), 0.2f);
  CloseOptions();
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
  EXPECT_EQ(vx::FindObjectOfType<OptionsMenu>(), nullptr);
}

TEST_F(RoomWindows, ClickSoundAndSteeringToggleStoreTheirChoices) {
  OpenRoom();
  OpenOptions();
  // Changing the toggle runs its change handler, which must update both the game state and the
  // stored string.
  FindAny("clickSoundToggle")->GetComponent<vx::Toggle>()->SetIsOn(false);
  EXPECT_FALSE(g().buttonClickSound);
  EXPECT_EQ(vx::PlayerPrefs::GetString("buttonClickSound"), "no");
  FindAny("steeringToggle")->GetComponent<vx::Toggle>()->SetIsOn(false);
  EXPECT_EQ(g().gameControls, GameControls::androidButton);
  EXPECT_EQ(vx::PlayerPrefs::GetString("steering"), "button");
  // Switched back on as well, because each direction stores its own word: "button" when off,
  // "gyro" when on.
  FindAny("steeringToggle")->GetComponent<vx::Toggle>()->SetIsOn(true);
  EXPECT_EQ(g().gameControls, GameControls::androidGyro);
  EXPECT_EQ(vx::PlayerPrefs::GetString("steering"), "gyro");
}

TEST_F(RoomWindows, GermanChosenInOptionsRelabelsTheRoomOnClose) {
  OpenRoom();
  OpenOptions();
  EXPECT_TRUE(Click("germanButton"));
  EXPECT_EQ(vx::PlayerPrefs::GetInt("Lang", 0), 1);
  // The two headlines are separate objects, and the language decides which one is active.
  EXPECT_TRUE(FindAny("headlineGerman")->activeSelf());
  EXPECT_FALSE(FindAny("headlineEnglish")->activeSelf());
  CloseOptions();
  // Txt reads the catalogue in its current language, German by now, so this compares with the
  // German text. The opening 12 characters have to appear somewhere in the planet text.
  EXPECT_NE(text("planetText").find(Txt("gameStart").substr(0, 12)), std::string::npos) << text("planetText");
  EXPECT_EQ(TextManager::instance.Get()->GetCurrentLanguage(), 1);
  EXPECT_EQ(ButtonLabelText("tab_options"), Txt("tab_options")) << "the room's labels follow";
}

TEST_F(RoomWindows, DeveloperPanelAfterTenTapsSetsValuesAndBeams) {
  OpenRoom();
  OptionsMenu& m = OpenOptions();
  EXPECT_FALSE(FindAny("cheatPanel")->activeSelf());
  // Nine taps must leave the panel hidden, so the boundary is tested from both sides: the ninth
  // does nothing and the tenth opens it.
  for (int i = 0; i < 9; ++i) Click("versionText");
  EXPECT_FALSE(FindAny("cheatPanel")->activeSelf()) << "ninth tap";
  Click("versionText");
  EXPECT_TRUE(FindAny("cheatPanel")->activeSelf()) << "tenth tap";
  // An eleventh tap does not hide the panel again, though the counter goes on to 11.
  Click("versionText");
  EXPECT_TRUE(FindAny("cheatPanel")->activeSelf());
  EXPECT_EQ(m.cheatcounter, 11);

  // The rows run in order on one game state. The first sets the money to 12345, so the two refused
  // inputs after it expect 12345 still. A negative whole number such as -3 is accepted.
  const struct { const char* field; const char* set; std::string typed; int* target; int expected; } cases[] = {
      {"money", "moneySet", "12345", &g().money, 12345},
      {"money", "moneySet", "12x", &g().money, 12345},  // not a whole number: nothing changes
      {"money", "moneySet", "", &g().money, 12345},
      {"trips", "tripsSet", "-3", &g().trips, -3},
      {"trips", "tripsSet", "7", &g().trips, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
    Type(c.field, c.typed);
    EXPECT_TRUE(Click(c.set));
    EXPECT_EQ(*c.target, c.expected);
  }
  // Planet 53 is the highest id accepted. With 54 the list must keep its length, which is why the
  // size is taken before the attempt.
  const size_t visited = g().visitedPlanets.size();
  Type("visitedPlanets", "54");
  Click("visitedPlanetsSet");
  EXPECT_EQ(g().visitedPlanets.size(), visited) << "no planet 54";
  Type("visitedPlanets", "53");
  Click("visitedPlanetsSet");
  EXPECT_TRUE(g().CheckVisited(53));
  Click("planetIdsButton");
  EXPECT_TRUE(g().showPlanetIds);

  for (const char* bad : {"54", "-1", "x"}) {
    SCOPED_TRACE(bad);
    Type("beamTo", bad);
    // The clock is stopped again for each bad target. A refused beam sets it running, so without
    // this line the second and third rounds would find it at 1 already.
    vx::Time::SetTimeScale(0);
    Click("beamToSet");
    EXPECT_EQ(vx::Time::timeScale(), 1.0f);
    EXPECT_FALSE(g().isBeamed);
  }
  Type("beamTo", "53");
  Click("beamToSet");
  EXPECT_TRUE(g().isBeamed);
  EXPECT_EQ(g().beamPlanet, 53);
  // The window disappears along the way to the new room. The limit of 200 frames turns a beam that
  // never finishes into a failed check below and not an endless loop.
  for (int i = 0; i < 200 && vx::FindObjectOfType<OptionsMenu>(); ++i) Frames(1);  // through the overlay
  Frames(12);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  // The beam has to end in a fresh control room located at the chosen planet, not merely set the
  // flag.
  EXPECT_EQ(room().location.Get()->id, 53);
}

TEST_F(RoomWindows, DeleteConfirmedRestartsFreshCancelledKeepsTheGame) {
  OpenRoom();
  // A recognisable amount: still 777 after cancelling, and anything else after a confirmed delete.
  g().money = 777;
  OpenOptions();
  EXPECT_TRUE(Click("deleteButton"));
  Frames(10);
  EXPECT_EQ(vx::FindObjectOfType<OptionsMenu>(), nullptr) << "the window closes either way";
  ASSERT_TRUE(dialog().isOpen());
  // In this dialog "quit" is the refusal and "ok" the confirmation, so the first round must leave
  // both money and scene alone.
  EXPECT_TRUE(Click("quit"));
  Frames(2);
  EXPECT_EQ(g().money, 777);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  OpenOptions();
  EXPECT_TRUE(Click("deleteButton"));
  Frames(10);
  EXPECT_TRUE(Click("ok"));
  Frames(3);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "Start");
  // Only the loss of the marker is checked, so the starting amount can change without touching
  // this test.
  EXPECT_NE(g().money, 777);
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
}

TEST_F(RoomWindows, GameServicesButtonsCallTheirHooks) {
  OpenRoom();
  OpenOptions();
  int achievements = 0, leaderboard = 0;
  OptionsMenu::showAchievementsHook = [&] { ++achievements; };
  OptionsMenu::showLeaderboardHook = [&] { ++leaderboard; };
  Click("achievementsButton");
  Click("leaderboardButton");
  // The hooks are static and hold references to the two local counters, so they must be cleared
  // before this function returns. Clearing them here also gives the last click the ordinary path.
  OptionsMenu::showAchievementsHook = nullptr;
  OptionsMenu::showLeaderboardHook = nullptr;
  EXPECT_EQ(achievements, 1);
  EXPECT_EQ(leaderboard, 1);
  // Without a test's hooks the live services manager shows its screen once signed in; this
  // room has no game services to sign in to, so the button says so.
  Click("achievementsButton");
  EXPECT_TRUE(FindAny("notice")->activeSelf());
}

// ---- tutorials ----------------------------------------------------------------------------------

TEST_F(RoomWindows, FirstTutorialRunsSwitchesWindowsUnlocksAtItsStepAndGoes) {
  // Must come before the room opens, since the tutorials decide from the stored values whether
  // they run.
  MarkTutorialsDone("no");
  OpenRoom();
  Tutorial* t = Tut("TutorialControlroom1");
  ASSERT_NE(t, nullptr);
  // The tabs are locked during the second before the box appears, so the player cannot wander off
  // before the first step.
  EXPECT_TRUE(FindAny("lockTabs")->activeSelf()) << "locked from the start";
  EXPECT_FALSE(t->isOpen());
  Frames(30);  // one second
  ASSERT_TRUE(t->isOpen());
  EXPECT_EQ(text("tutText"), Txt("TutorialControlroom1_0"));
  EXPECT_FALSE(Tut("TutorialControlroom2")->isOpen()) << "its predecessor is not done";
  // Read once before the presses. Opening already shows step 0, so N steps need N - 1 presses:
  // with three steps, the presses bring texts 1 and 2 and the second one also closes the box.
  const int steps = t->tutorialSteps;
  for (int step = 1; step < steps; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Click("continueButton"));
    EXPECT_EQ(text("tutText"), Txt(("TutorialControlroom1_" + std::to_string(step)).c_str()));
    // There is one window id for each step, and a negative id leaves the current window as it is.
    const int w = t->windowIDs[static_cast<size_t>(step)];
    if (w >= 0) EXPECT_EQ(room().window.Get()->currentWindow, w);
    // Completion is stored on reaching unlockStep, not at the end. With an unlockStep of 2, the
    // value reads "no" at step 1 and "yes" from step 2 onwards.
    EXPECT_EQ(vx::PlayerPrefs::GetString("TutorialControlroom1"), step >= t->unlockStep ? "yes" : "no");
  }
  // Accepts both outcomes, the lock panel removed or merely inactive, because either one frees the
  // tabs.
  EXPECT_FALSE(FindAny("lockTabs") && FindAny("lockTabs")->activeSelf());
  EXPECT_FALSE(t->isOpen()) << "the last press closes the box";
  // At 30 frames a second this is about 2.3 s, just past the delay before removal. The pointer t
  // must not be used from here on.
  Frames(70);
  EXPECT_EQ(Tut("TutorialControlroom1"), nullptr) << "removed 2 s after the last step";
  EXPECT_FALSE(Tut("TutorialControlroom2")->isOpen()) << "not in the visit its predecessor completes";
  // The next visit brings the second tutorial.
  OpenRoom();
  Frames(30);
  ASSERT_NE(Tut("TutorialControlroom2"), nullptr);
  EXPECT_TRUE(Tut("TutorialControlroom2")->isOpen());
}

TEST_F(RoomWindows, LeavingBeforeTheUnlockStepRunsTheTutorialAgain) {
  MarkTutorialsDone("no");
  OpenRoom();
  Frames(30);
  // One press reaches step 1, which is still before the unlock step, so leaving now must count as
  // not done.
  Click("continueButton");
  OpenRoom();
  EXPECT_EQ(vx::PlayerPrefs::GetString("TutorialControlroom1"), "no");
  Frames(30);
  // The counter is 1, not 0, once the first step is showing: opening the box counts as the first
  // advance.
  EXPECT_EQ(Tut("TutorialControlroom1")->tutNr, 1);
  EXPECT_EQ(text("tutText"), Txt("TutorialControlroom1_0"));
}

TEST_F(RoomWindows, ThreeStepTutorialAndUnlockAtStepZero) {
  OpenRoom();
  vx::GameObject* box = vx::GameObject::Create("TestTutorial");
  auto* text = box->AddComponent<vx::Text>();
  vx::GameObject* lock = vx::GameObject::Create("TestLock");
  vx::PlayerPrefs::SetString("TestTutorial", "no");
  // The object is switched off before the component is added, so the tutorial cannot start until
  // its fields are filled in. Switching it on again below is what starts it.
  box->SetActive(false);
  auto* t = box->AddComponent<Tutorial>();
  t->tutText = text;
  t->tutorialID = "TestTutorial";
  // One entry per step, the same length the catalogue loader demands of authored tutorials.
  t->windowIDs = {-1, -1, -1};
  t->tutorialSteps = 3;
  t->unlockStep = 0;
  t->lockPanels = {lock};
  const int before = room().window.Get()->currentWindow;
  box->SetActive(true);
  // One second for the box to appear plus one frame to spare.
  Frames(31);
  ASSERT_TRUE(t->isOpen());
  EXPECT_EQ(vx::PlayerPrefs::GetString("TestTutorial"), "yes") << "stored as done at once";
  EXPECT_FALSE(lock->activeSelf()) << "the lock panels go at once";
  // Called directly because this handmade box has no continue button. Opening set the counter to
  // 1, and the two calls bring it to 3.
  t->SetTutStep();
  EXPECT_TRUE(t->isOpen()) << "step 1 with the box open";
  t->SetTutStep();
  EXPECT_FALSE(t->isOpen()) << "the third press closes it";
  EXPECT_EQ(t->tutNr, 3);
  EXPECT_EQ(room().window.Get()->currentWindow, before) << "window ids -1 leave the windows";
}

TEST_F(RoomWindows, RulesShowTheTextAndResetEveryTutorial) {
  OpenRoom();
  EXPECT_TRUE(Click("rulesButton"));
  Frames(10);
  ASSERT_NE(vx::FindObjectOfType<RulesOfTheGame>(), nullptr);
  EXPECT_EQ(text("headline"), Txt("howToPlayHeadline"));
  EXPECT_EQ(vx::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Click("tutResetButton"));
  // The reset leaves the room by itself; these frames carry the change to the "Start" scene, where
  // the clock must run again.
  Frames(3);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "Start");
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
  for (const char* id : {"TutorialControlroom1", "TutorialControlroom2", "TutorialControlroom3", "TutorialRoute"})
    EXPECT_EQ(vx::PlayerPrefs::GetString(id), "no") << id;
  // The reset also marked the third control room tutorial as not done, and the rental offer
  // depends on that one.
  OpenRoom();
  EXPECT_EQ(vx::FindObjectOfType<RentPremiumBus>(), nullptr) << "the rental offer is hidden again";
}

TEST_F(RoomWindows, TheAuthoredTutorialsHaveEveryStepText) {
  std::string error;
  // Loads the data shipped in the source tree, so an authoring mistake in a tutorial fails here.
  auto cat = TutorialCatalogue::Load(std::filesystem::path(VX_SOURCE_DIR) / "data", &error);
  ASSERT_TRUE(cat) << error;
  EXPECT_EQ(cat->ForScene("ControlRoom").size(), 3u);
  EXPECT_EQ(cat->ForScene("Route").size(), 1u);
  for (const TutorialRecord& t : cat->tutorials())
    for (int lang = 0; lang < 2; ++lang) {
      // The language has to be set before the texts are read. Each step's text id is the tutorial
      // id, an underscore and the step counted from 0.
      TextManager::instance.Get()->SetCurrentLanguage(lang);
      for (int n = 0; n < t.tutorialSteps; ++n)
        EXPECT_FALSE(Txt((t.tutorialID + "_" + std::to_string(n)).c_str()).empty()) << t.tutorialID << " " << n << " " << lang;
    }
}

// Needs no scene: the loader works on a folder and reports through the error string, so a plain
// test is enough.
TEST(TutorialCatalogueFile, BrokenEntriesNameFileEntryAndField) {
  vx::test::TempFolder dir;
  // Each row expects one complaint. An unlockStep of 2 is past the last of two steps, numbered 0
  // and 1, and two window ids do not fit three steps. The third row also names an unknown
  // predecessor, but its window id is reported first; the fourth has a valid window id, so the
  // predecessor is reported.
  const struct { const char* json; const char* where; } cases[] = {
      {R"({"tutorials":[{"tutorialID":"A","prevTutorialID":"","scene":"Route","tutorialSteps":2,"unlockStep":2,"windowIDs":[-1,-1],"frezzeTime":false,"lockPanels":[]}]})",
       "tutorials[0].unlockStep"},
      {R"({"tutorials":[{"tutorialID":"A","prevTutorialID":"","scene":"Route","tutorialSteps":3,"unlockStep":0,"windowIDs":[-1,-1],"frezzeTime":false,"lockPanels":[]}]})",
       "tutorials[0].windowIDs"},
      {R"({"tutorials":[{"tutorialID":"A","prevTutorialID":"B","scene":"Route","tutorialSteps":1,"unlockStep":0,"windowIDs":[7],"frezzeTime":false,"lockPanels":[]}]})",
       "tutorials[0].windowIDs[0]"},
      {R"({"tutorials":[{"tutorialID":"A","prevTutorialID":"B","scene":"Route","tutorialSteps":1,"unlockStep":0,"windowIDs":[1],"frezzeTime":false,"lockPanels":[]}]})",
       "tutorials[0].prevTutorialID"},
      {R"({"tutorials":[{"tutorialID":"A","scene":"Route"}]})", "tutorials[0].prevTutorialID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Opening the file empties it of the previous case, and the temporary stream closes at the end
    // of this statement, so the loader reads the complete text.
    std::ofstream(dir.path() / "tutorials.json") << c.json;
    std::string error;
    EXPECT_FALSE(TutorialCatalogue::Load(dir.path(), &error));
    EXPECT_NE(error.find("tutorials.json: " + std::string(c.where)), std::string::npos) << error;
  }
}

// ---- rental -------------------------------------------------------------------------------------

class Rental : public RoomWindows {
 protected:
  // Each visit to the room builds its own offer, so call this again after OpenRoom and do not keep
  // an old reference.
  RentPremiumBus& Offer() {
    RentPremiumBus* r = vx::FindObjectOfType<RentPremiumBus>();
    EXPECT_NE(r, nullptr);
    return *r;
  }
};

TEST_F(Rental, OffersShowTheirPricesAndRefuseWithoutMoney) {
  // Set before the room opens so that the offer shows prices based on it: 2000 for the first bus
  // and 4000 for the second.
  g().rentBasePrice = 2000;
  OpenRoom();
  RentPremiumBus& r = Offer();
  r.Open();
  Frames(8);
  EXPECT_EQ(r.txtBus1.Get()->text, "$2000 <size=40>" + Txt("rentBusText") + "</size>");
  EXPECT_EQ(r.txtBus2.Get()->text, "$4000 <size=40>" + Txt("rentBusText") + "</size>");
  // Lies between the two prices, so the second bus is refused for its price alone.
  g().money = 3000;
  // An earlier booking is put in place so that a refusal which wrongly cleared it would show.
  g().rentPremiumBus1 = true;
  EXPECT_TRUE(Click("rentBus2"));
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_EQ(text("infoText"), Txt("notEnoughMoney"));
  EXPECT_TRUE(g().rentPremiumBus1) << "a refused booking records nothing";
  EXPECT_FALSE(g().rentPremiumBus2);
  EXPECT_TRUE(r.isOpen()) << "the window stays open";
  Click("ok");
  g().money = 10000;
  EXPECT_TRUE(Click("rentBus2"));
  EXPECT_TRUE(g().rentPremiumBus2);
  EXPECT_FALSE(g().rentPremiumBus1);
  EXPECT_FALSE(r.isOpen());
  // The offer opens once per visit. Lifting the lock by hand allows a second booking without
  // reloading the room, which would end this visit.
  r.locked = false;
  r.Open();
  Frames(8);
  EXPECT_TRUE(Click("rentBus1"));
  EXPECT_TRUE(g().rentPremiumBus1);
  EXPECT_FALSE(g().rentPremiumBus2) << "only one rental is ever recorded";
  EXPECT_EQ(g().money, 10000) << "no money changes hands at the booking";
}

TEST_F(Rental, HiddenBeforeTheThirdTutorialAndOpenedOncePerVisit) {
  vx::PlayerPrefs::SetString("TutorialControlroom3", "no");
  vx::PlayerPrefs::SetString("TutorialControlroom2", "no");  // keeps the third tutorial from running
  OpenRoom();
  EXPECT_EQ(vx::FindObjectOfType<RentPremiumBus>(), nullptr);
  // The booking window's hook is set even when the offer is hidden, so calling it then must simply
  // do nothing.
  ASSERT_NE(PassengerWindow::rentalOffer, nullptr);
  PassengerWindow::rentalOffer(true);  // the booking window's call finds nothing
  MarkTutorialsDone();
  OpenRoom();
  RentPremiumBus& r = Offer();
  PassengerWindow::rentalOffer(true);
  Frames(8);
  EXPECT_TRUE(r.isOpen());
  EXPECT_TRUE(FindAny("rentBox")->activeSelf());
  r.Close();
  Frames(8);
  EXPECT_FALSE(FindAny("rentBox")->activeSelf()) << "a closed offer cannot be clicked";
  // The same call that opened the offer above is now ignored, even though the offer has been
  // closed and not booked.
  PassengerWindow::rentalOffer(true);
  Frames(8);
  EXPECT_FALSE(r.isOpen()) << "no second opening in one visit";
}

// ---- the route ----------------------------------------------------------------------------------

class RouteWindows : public RoomWindows {
 protected:
  void SetUp() override {
    RoomWindows::SetUp();
    RegisterRouteScenes();
  }
  // Loads the route with a trip length already set and waits until it is the active scene. When
  // called from the route itself the name matches at once, so the loop does not run and the three
  // frames after it carry the reload.
  void OpenRoute() {
    g().currentTrip.distance = 150;
    vx::SceneManager::LoadScene("Route_1");
    for (int i = 0; i < 20 && vx::SceneManager::activeSceneName() != "Route_1"; ++i) Frames(1);
    Frames(3);
    ASSERT_EQ(vx::SceneManager::activeSceneName(), "Route_1");
  }
};

TEST_F(RouteWindows, PauseOpensOptionsAndSteeringShowsTheButtonsAtOnce) {
  // Chosen before the route loads, so the arrows have to start hidden and a later appearance can
  // only come from the toggle.
  g().gameControls = GameControls::androidGyro;
  OpenRoute();
  vx::GameObject* arrows = vx::GameObject::FindWithTag("steerButton");
  Bus* bus = vx::FindObjectOfType<Bus>();
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(bus->steerButton.Get(), nullptr);
  EXPECT_FALSE(bus->steerButton.Get()->activeSelf());
  (void)arrows;
  // Held for one frame and then released, so the route sees one press and opens one window.
  vx::Input::SetKey("Escape", true);
  Frames(1);
  vx::Input::SetKey("Escape", false);
  Frames(10);
  ASSERT_NE(vx::FindObjectOfType<OptionsMenu>(), nullptr);
  EXPECT_EQ(vx::Time::timeScale(), 0.0f);
  FindAny("steeringToggle")->GetComponent<vx::Toggle>()->SetIsOn(false);
  EXPECT_TRUE(bus->steerButton.Get()->activeSelf()) << "button steering shows the arrows at once";
  FindAny("steeringToggle")->GetComponent<vx::Toggle>()->SetIsOn(true);
  EXPECT_FALSE(bus->steerButton.Get()->activeSelf());
  EXPECT_FALSE(FindAny("deleteButton")->activeSelf()) << "no dialog on the route to ask with";
  // The pause button closes the window that Escape opened, and closing restarts the clock.
  EXPECT_TRUE(Click("pauseButton"));
  Frames(10);
  EXPECT_EQ(vx::FindObjectOfType<OptionsMenu>(), nullptr);
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
}

TEST_F(RouteWindows, RouteTutorialFreezesOnlyWhileOpen) {
  vx::PlayerPrefs::SetString("TutorialRoute", "no");
  OpenRoute();
  Tutorial* t = Tut("TutorialRoute");
  ASSERT_NE(t, nullptr);
  // 80 frames are about 2.7 s. The box opens after one second, but the clock is stopped later, at
  // 2.5 s.
  Frames(80);  // past 2.5 s
  EXPECT_TRUE(t->isOpen());
  EXPECT_EQ(vx::Time::timeScale(), 0.0f);
  for (int i = 0; i < t->tutorialSteps; ++i) Click("continueButton");
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
  EXPECT_EQ(vx::PlayerPrefs::GetString("TutorialRoute"), "yes");
  // Clicked through within 2.5 s: the clock keeps running after the box has closed.
  vx::PlayerPrefs::SetString("TutorialRoute", "no");
  OpenRoute();
  Frames(32);
  // Looked up again because the reload built a new tutorial and the old pointer is dead.
  t = Tut("TutorialRoute");
  ASSERT_TRUE(t && t->isOpen());
  for (int i = 0; i < t->tutorialSteps; ++i) Click("continueButton");
  // Together with the 32 frames before, this makes about 3 s, past the moment when the clock would
  // have stopped. A freeze still pending when the box closed would show here.
  Frames(60);
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
  // Done and freezing: removed at once on the next visit.
  OpenRoute();
  EXPECT_EQ(Tut("TutorialRoute"), nullptr);
}

// ---- settings -----------------------------------------------------------------------------------

TEST_F(RoomWindows, BadDisplaySettingsFallBackAndAreRewritten) {
  // A kind of 0 stores the string, any other the number. The rows cover unknown words, values out
  // of range and values of the wrong type, such as a number where FramePacing expects text.
  const struct { const char* key; int kind; const char* s; float f; } bad[] = {
      {"WindowMode", 0, "huge", 0}, {"FramePacing", 1, nullptr, 45}, {"FullscreenResolution", 0, "12x9", 0},
      {"RenderScale", 1, nullptr, 3}, {"RenderScale", 0, "half", 0},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.key);
    // Starts each row from nothing, so exactly one setting is bad and the others show their
    // defaults.
    vx::PlayerPrefs::DeleteAll();
    if (c.kind == 0) vx::PlayerPrefs::SetString(c.key, c.s);
    else vx::PlayerPrefs::SetFloat(c.key, c.f);
    const DisplayOptions o = DisplayOptions::Load();
    // A default-constructed object supplies the expected values, so changing a default needs no
    // change here.
    const DisplayOptions d;
    EXPECT_EQ(o.windowMode, d.windowMode);
    EXPECT_EQ(o.framePacing, d.framePacing);
    EXPECT_EQ(o.resolution, d.resolution);
    EXPECT_EQ(o.renderScale, d.renderScale);
    // The bad value must be replaced in the store, with the right type. For the numeric
    // FramePacing row, a string read would return the fallback "\x01" if the number were still
    // there; any other string shows that it was rewritten.
    if (std::string(c.key) == "RenderScale") EXPECT_EQ(vx::PlayerPrefs::GetFloat(c.key, 9), DisplayOptions::kAutoScale);
    else EXPECT_NE(vx::PlayerPrefs::GetString(c.key, "\x01"), c.kind == 0 ? c.s : "\x01");
  }
  vx::PlayerPrefs::DeleteAll();
  vx::PlayerPrefs::SetString("FullscreenResolution", "1920x1080");
  vx::PlayerPrefs::SetString("FramePacing", "60");
  const DisplayOptions ok = DisplayOptions::Load();
  EXPECT_EQ(ok.resolution, "1920x1080");
  EXPECT_EQ(ok.TargetFrameRate(), 60);
  // A fixed rate turns vertical sync off, so loading the pacing also sets this second preference.
  EXPECT_EQ(vx::PlayerPrefs::GetInt("VSync", -1), 0);
}

TEST_F(RoomWindows, DisplayButtonsCycleAndStore) {
  OpenRoom();
  OpenOptions();
  Click("framePacingButton");
  EXPECT_EQ(vx::PlayerPrefs::GetString("FramePacing"), "30");
  Click("framePacingButton");
  EXPECT_EQ(vx::PlayerPrefs::GetString("FramePacing"), "60");
  EXPECT_EQ(vx::Time::targetFrameRate(), 60);
  Click("windowModeButton");
  EXPECT_EQ(vx::PlayerPrefs::GetString("WindowMode"), "fullscreen");
  Click("renderScaleButton");
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("RenderScale", 0), 0.5f);
  // The target rate is global and would carry over into the next test.
  vx::Time::SetTargetFrameRate(30);
}

// The display buttons show their choices in the window's language: switching it relabels them in
// the same frame, and back again.
TEST_F(RoomWindows, DisplayChoicesRelabelWithTheLanguageAtOnce) {
  OpenRoom();
  OpenOptions();
  Click("windowModeButton");  // fullscreen: a choice that is not the first
  const struct { const char* button; const char* id; } rows[] = {
      {"windowModeButton", "opt_fullscreen"}, {"resolutionButton", "opt_desktopSize"},
      {"framePacingButton", "opt_vsync"},     {"renderScaleButton", "opt_auto"},
      {"paletteButton", "opt_paletteStandard"},
  };
  const auto label = [](const char* button) { return ui::ButtonLabel(FindAny(button)->GetComponent<vx::Button>())->text; };
  // Starts from English, so the sequence covers the change, the way back and the change once more.
  for (const char* lang : {"germanButton", "englishButton", "germanButton"}) {
    ASSERT_TRUE(Click(lang));  // no frame in between: the labels change with the click
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(lang) + " " + r.button);
      EXPECT_EQ(label(r.button), Txt(r.id));
    }
  }
  // Were the two languages to share this text, the comparisons above could not tell a relabelled
  // button from an untouched one.
  EXPECT_NE(Txt("opt_fullscreen"), FrontendTextIn("opt_fullscreen", 0, "")) << "the German text differs";
  // Emptied by hand as a marker: if the window rewrote its labels every frame, the text would be
  // back after the next one.
  ui::ButtonLabel(FindAny("framePacingButton")->GetComponent<vx::Button>())->text.clear();
  Frames(1);
  EXPECT_TRUE(label("framePacingButton").empty()) << "no relabelling while the language stays";
  vx::Time::SetTargetFrameRate(30);
}

// A frame pacing chosen in the options holds when a scene starts: the route keeps it, and the
// game state set up in a later run starts with it.
TEST_F(RoomWindows, ChosenFramePacingHoldsInEveryScene) {
  RegisterRouteScenes();
  // Clicks are counted from "vsync", the first choice. That choice and "30" both give a target of
  // 30, so the stored word is checked separately from the rate.
  const struct { int clicks; const char* stored; int target; } cases[] = {
      {0, "vsync", 30}, {1, "30", 30}, {2, "60", 60}, {3, "none", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Puts the cycle back to its start; otherwise the clicks would count from the previous row's
    // choice.
    vx::PlayerPrefs::SetString("FramePacing", "vsync");
    OpenRoom();
    OpenOptions();
    for (int i = 0; i < c.clicks; ++i) Click("framePacingButton");
    ASSERT_EQ(vx::PlayerPrefs::GetString("FramePacing"), c.stored);
    CloseOptions();
    // 17 is none of the expected targets, so a route that left the rate alone would fail every
    // row.
    vx::Time::SetTargetFrameRate(17);  // whatever held before: the route sets its own
    g().currentTrip.distance = 150;
    vx::SceneManager::LoadScene("Route_1");
    for (int i = 0; i < 20 && vx::SceneManager::activeSceneName() != "Route_1"; ++i) Frames(1);
    Frames(3);
    ASSERT_EQ(vx::SceneManager::activeSceneName(), "Route_1");
    EXPECT_EQ(vx::Time::targetFrameRate(), c.target);
  }
  vx::Time::SetTargetFrameRate(30);
}

// Puts a preference in place before the ordinary set-up runs, which the other tests cannot do
// because their game state has already started by then.
class StoredPacing : public RoomWindows {
 protected:
  void SetUp() override {
    // Stored by an earlier run, before the game state of this one starts.
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::PlayerPrefs::SetString("FramePacing", "60");
    // Written to the config folder, so the value does not depend on what the set-up below keeps in
    // memory.
    ASSERT_TRUE(vx::PlayerPrefs::Save());
    RoomWindows::SetUp();
  }
};

TEST_F(StoredPacing, GameStateStartsWithTheStoredPacing) {
  EXPECT_EQ(vx::PlayerPrefs::GetString("FramePacing"), "60");
  EXPECT_EQ(vx::Time::targetFrameRate(), 60);
  OpenRoom();
  EXPECT_EQ(vx::Time::targetFrameRate(), 60);
  vx::Time::SetTargetFrameRate(30);
}

// The interface scale: the button cycles the choices, stores them and scales the canvas; a
// stored value out of 0.75..1.5 or of the wrong type reads as 1 and is rewritten.
TEST_F(RoomWindows, UiScaleIsStoredAndScalesTheCanvas) {
  // The factor that fits the reference size to the window, taken before any change. The player's
  // scale multiplies it, so the check holds for any window size.
  const float fit = vx::Canvas::scaleFactor();
  OpenRoom();
  OpenOptions();
  EXPECT_EQ(ui::ButtonLabel(FindAny("uiScaleButton")->GetComponent<vx::Button>())->text, "100 %");
  Click("uiScaleButton");
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("UiScale", 0), 1.25f);
  EXPECT_FLOAT_EQ(vx::Canvas::scaleFactor(), fit * 1.25f);
  // Two clicks, from 1.25 to the largest choice and then round to the smallest, 0.75.
  Click("uiScaleButton");
  Click("uiScaleButton");
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("UiScale", 0), 0.75f);
  EXPECT_EQ(ui::ButtonLabel(FindAny("uiScaleButton")->GetComponent<vx::Button>())->text, "75 %");
  EXPECT_FLOAT_EQ(DisplayOptions::Load().uiScale, 0.75f);
  // One value just below the accepted range and one just above it. Both are replaced by 1 and not
  // moved to the nearest limit.
  for (float bad : {0.5f, 1.6f}) {
    vx::PlayerPrefs::SetFloat("UiScale", bad);
    EXPECT_FLOAT_EQ(DisplayOptions::Load().uiScale, 1.0f) << bad;
    EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("UiScale", 0), 1.0f) << bad;
  }
  vx::PlayerPrefs::SetString("UiScale", "big");
  EXPECT_FLOAT_EQ(DisplayOptions::Load().uiScale, 1.0f);
  EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("UiScale", 0), 1.0f);
  // The canvas scale is global, so it is put back for the tests that follow.
  vx::Canvas::SetUserScale(1);
}

// The controls panel: a press-a-key capture takes the next key (not the click that started it),
// Escape cancels, a pad capture takes a pad button, a shared key is shown on both rows, and
// reset returns to the defaults — all stored at once.
TEST_F(RoomWindows, ControlsAreRemappedByPressingAKey) {
  OpenRoom();
  OpenOptions();
  EXPECT_FALSE(FindAny("controlsPanel")->activeInHierarchy());
  Click("controlsButton");
  ASSERT_TRUE(FindAny("controlsPanel")->activeInHierarchy());
  const auto label = [&](const std::string& b) { return ui::ButtonLabel(FindAny(b)->GetComponent<vx::Button>())->text; };
  // A complete key press: down for one frame, up for the next. Without the release, the key would
  // still be held when the following capture starts.
  const auto press = [&](const std::string& key) {
    vx::Input::SetKey(key, true);
    Frames(1);
    vx::Input::SetKey(key, false);
    Frames(1);
  };
  EXPECT_EQ(label("keyHorizontal+"), "D");
  EXPECT_EQ(label("padPause"), "start");

  Click("keyHorizontal+");
  EXPECT_EQ(label("keyHorizontal+"), Txt("ctl_pressKey"));
  press("L");
  EXPECT_EQ(label("keyHorizontal+"), "L");
  EXPECT_EQ(vx::PlayerPrefs::GetString("Binding_Horizontal+_key"), "L");
  // The label, the preference and the bindings in use are checked separately, since a remap that
  // reached only the first two would look right but not steer.
  EXPECT_EQ(vx::BindingRemap::Get(vx::InputBindings::Current(), "Horizontal+", vx::BindingRemap::Slot::Key), "L");

  Click("keyVertical+");
  press("Escape");  // cancels; the options window stays open
  // Cancelling puts the old key back in place of the prompt. Escape must be used up by the
  // capture, or it would act on the window as well.
  EXPECT_EQ(label("keyVertical+"), "W");
  EXPECT_EQ(vx::PlayerPrefs::GetString("Binding_Vertical+_key"), "W");
  EXPECT_NE(vx::FindObjectOfType<OptionsMenu>(), nullptr);

  Click("padVertical+");
  press("K");  // a key does not answer a pad capture
  EXPECT_EQ(label("padVertical+"), Txt("ctl_pressButton"));
  // This button already belongs to Pause, which creates the conflict on purpose. The new binding
  // is still accepted.
  vx::Input::SetPadButton("start", true);
  Frames(1);
  vx::Input::SetPadButton("start", false);
  Frames(1);
  EXPECT_EQ(label("padVertical+"), "start");
  // Each of the two rows names the other action, and a row that shares nothing stays empty.
  EXPECT_NE(FindAny("conflictPause")->GetComponent<vx::Text>()->text.find(Txt("ctl_Vertical+")), std::string::npos);
  EXPECT_NE(FindAny("conflictVertical+")->GetComponent<vx::Text>()->text.find(Txt("ctl_Pause")), std::string::npos);
  EXPECT_TRUE(FindAny("conflictHorizontal-")->GetComponent<vx::Text>()->text.empty());

  Click("controlsResetButton");
  EXPECT_EQ(label("keyHorizontal+"), "D");
  EXPECT_EQ(label("padVertical+"), "dpup");
  EXPECT_TRUE(FindAny("conflictPause")->GetComponent<vx::Text>()->text.empty());
  // A reset removes the stored binding and does not write the default in its place.
  EXPECT_FALSE(vx::PlayerPrefs::HasKey("Binding_Horizontal+_key"));
  Click("controlsCloseButton");
  EXPECT_FALSE(FindAny("controlsPanel")->activeInHierarchy());
  vx::Input::Reset();
}

TEST(FPSDisplayLine, FormatsFrameTimeRateAndGravity) {
  char line[96];
  // 0.0333 s is 33.3 ms, and 1 / 0.0333 = 30.03 is shown as 30. The next three arguments are the
  // gravity components, printed with two decimals.
  FPSDisplay::Format(0.0333f, 0, -9.81f, 0, line, sizeof line);
  EXPECT_STREQ(line, "33.3 ms (30 fps)  gravity(0.00, -9.81, 0.00)");
}

TEST_F(RoomWindows, MapColoursAndTextSizeAreChosenInTheOptions) {
  OpenRoom();
  OpenOptions();
  auto label = [](const char* b) { return ui::ButtonLabel(FindAny(b)->GetComponent<vx::Button>())->text; };
  EXPECT_EQ(label("paletteButton"), Txt("opt_paletteStandard"));
  Click("paletteButton");
  EXPECT_EQ(DisplaySettings::MapPalette(), DisplaySettings::Palette::colourblind);
  EXPECT_EQ(label("paletteButton"), Txt("opt_paletteColourblind"));
  EXPECT_EQ(label("textSizeButton"), "100 %");
  Click("textSizeButton");
  EXPECT_FLOAT_EQ(DisplaySettings::TextSize(), 1.2f);
  Click("textSizeButton");
  // With the click before it, this makes three in all: 1.2, the largest size, and then 0.8.
  Click("textSizeButton");  // past the largest size, round to the smallest
  EXPECT_FLOAT_EQ(DisplaySettings::TextSize(), 0.8f);
  EXPECT_EQ(label("textSizeButton"), "80 %");
  // Palette and text size are global settings, so both go back to their standard values for later
  // tests.
  DisplaySettings::SetTextSize(1.0f);
  DisplaySettings::SetMapPalette(DisplaySettings::Palette::standard);
}

}  // namespace
}  // namespace game::test
