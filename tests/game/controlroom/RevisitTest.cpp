// What a player meets when coming back to the room: a trip is paid once however often the room
// is entered, and the low-cash question is asked once a visit with Cancel as the safe default.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/company/Finance.h"
#include "game/company/GarageUI.h"
#include "game/services/PlaySoundOnClick.h"
#include "game/services/SoundManager.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

TEST_F(ControlRoomTest, ReenteringTheRoomDoesNotSettleTheTripAgain) {
  g().currentTrip.targetPlanetId = 2;
  g().currentTrip.ticketRevenue = 4500;
  g().currentTrip.normalTravelTime = 10;
  g().credit = {0, 0, 0, 0};
  g().money = 30000;
  OpenRoom();
  const int settled = g().money;
  ASSERT_GT(settled, 30000);
  // Away (another scene) and back without driving: a greeting, the cash untouched.
  vx::SceneManager::LoadScene("ControlRoom");
  Frames(12);
  EXPECT_EQ(g().money, settled);
  EXPECT_EQ(mainUI().planetText.Get()->text, Txt("gameStart") + "\n");
}

TEST_F(ControlRoomTest, LowCashIsAskedOnceAVisitAndDefaultsToCancel) {
  g().newStart = true;
  g().money = 500;
  OpenRoom();
  ASSERT_TRUE(dialog().isOpen());
  // The highlighted answer is the one that keeps the company.
  EXPECT_EQ(vx::UiSystem::focused(), dialog().quit.Get());
  vx::UiSystem::Submit();
  Frames(1);
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  // Refreshing the overview (a tab, a booking change) does not ask again in this visit.
  mainUI().OverviewText();
  Click("tab1");
  Click("tab0");
  Frames(2);
  EXPECT_FALSE(dialog().isOpen());
  // The next visit asks again, and confirming still ends the company.
  OpenRoom();
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_TRUE(Click("ok"));
  EXPECT_EQ(g().gameOverReason, Txt("gameOverReason_3"));
}

TEST_F(ControlRoomTest, CompanyWindowsShowTheStateAsItIsWhenOpened) {
  g().newStart = true;
  g().bus.state = 100;
  g().money = 40000;
  OpenRoom();
  auto* garage = vx::FindObjectOfType<GarageUI>(true);
  ASSERT_NE(garage, nullptr);
  ASSERT_TRUE(Click("tab4"));
  Frames(2);
  EXPECT_EQ(garage->conditionText.Get()->text, "100 %");
  EXPECT_FALSE(garage->repairButton.Get()->IsInteractable());
  ASSERT_TRUE(Click("tab0"));
  // Something outside the garage changes the bus and the cash (a crossfire event, a purchase).
  g().bus.state = 60;
  g().money = 35000;
  g().credit = {20, 0, 0, 0};
  ASSERT_TRUE(Click("tab4"));
  Frames(2);
  EXPECT_EQ(garage->conditionText.Get()->text, "60 %");
  EXPECT_TRUE(garage->repairButton.Get()->IsInteractable());
  EXPECT_EQ(garage->textCash.Get()->text, "35000");
  // The finance window, too, follows the credits held now.
  auto* finance = vx::FindObjectOfType<Finance>(true);
  ASSERT_NE(finance, nullptr);
  ASSERT_TRUE(Click("tab5"));
  Frames(2);
  EXPECT_FALSE(finance->sharesOkButtons[0].Get()->IsInteractable());
  EXPECT_TRUE(finance->sharesReturnButtons[0].Get()->IsInteractable());
}

TEST_F(ControlRoomTest, OnlyTheOpenWindowIsSeenFromTheFirstFrame) {
  vx::SceneManager::LoadScene("ControlRoom");
  Frames(1);  // builds the room at the end of the frame, after that frame was drawn
  auto seen = [](vx::GameObject* p) { return p && p->activeInHierarchy() && vx::CanvasGroup::EffectiveAlpha(p) > 0; };
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    SCOPED_TRACE(frame);
    const WindowManager& wm = *room().window.Get();
    for (size_t i = 0; i < wm.windows.size(); ++i)
      EXPECT_EQ(seen(wm.windows[i].panel.Get()), static_cast<int>(i) == wm.currentWindow) << "window " << i;
  }
  // The veiled windows' components started with the room all the same.
  EXPECT_TRUE(vx::FindObjectOfType<GarageUI>(true)->busNr == g().bus.id);
  // The open tab is told apart by its label as well as its faded image.
  ASSERT_TRUE(Click("tab5"));
  const WindowManager& wm = *room().window.Get();
  auto label = [&](size_t i) { return wm.windowButton[i].Get()->GetComponentInChildren<vx::Text>(true)->color; };
  EXPECT_EQ(label(5), wm.activeTabLabel);
  EXPECT_EQ(label(0), wm.tabLabel);
}

// The room with a silent audio device, so that the sound players really play.
class RoomWithSound : public ControlRoomTest {
 protected:
  void SetUp() override {
    device_ = std::make_unique<vx::AudioDevice>(vx::AudioDeviceOptions{.driver = vx::AudioDriver::Null});
    ASSERT_TRUE(device_->IsAvailable()) << device_->Error();
    ControlRoomTest::SetUp();
  }
  void TearDown() override {
    ControlRoomTest::TearDown();
    device_.reset();
  }
  std::unique_ptr<vx::AudioDevice> device_;
};

TEST_F(RoomWithSound, EveryControlOfTheRoomClicksWithACatalogueSound) {
  OpenRoom();
  SoundManager& sounds = *SoundManager::instance.Get();
  auto catalogued = [&](const std::string& name) {
    for (const Sound& s : sounds.sounds)
      if (s.name == name) return true;
    return false;
  };
  int controls = 0;
  for (vx::Selectable* c : vx::FindObjectsOfType<vx::Selectable>(true)) {
    if (!dynamic_cast<vx::Button*>(c) && !dynamic_cast<vx::Toggle*>(c)) continue;
    ++controls;
    auto* click = c->gameObject()->GetComponent<PlaySoundOnClick>();
    ASSERT_NE(click, nullptr) << c->gameObject()->name() << " is silent";
    EXPECT_TRUE(catalogued(click->soundName)) << c->gameObject()->name() << ": " << click->soundName;
  }
  EXPECT_GT(controls, 60);  // the tabs, the planets, the windows' buttons
  // A tab plays its sound, and only while click sounds are on.
  auto playing = [&](const char* name) {
    for (const Sound& s : sounds.sounds)
      if (s.name == name) return s.source && s.source->isPlaying();
    return false;
  };
  g().buttonClickSound = false;
  ASSERT_TRUE(Click("tab1"));
  EXPECT_FALSE(playing("tabSwitch"));
  g().buttonClickSound = true;
  ASSERT_TRUE(Click("tab2"));
  EXPECT_TRUE(playing("tabSwitch"));
}

TEST_F(ControlRoomTest, CashInDebtShowsInTheDebtColour) {
  g().newStart = true;
  g().money = 2500;
  OpenRoom();
  vx::Text& cash = *mainUI().moneyText.Get();
  EXPECT_EQ(cash.color, mainUI().cashColor);
  g().money = -120;
  mainUI().OverviewText();
  EXPECT_EQ(cash.text, "-120");
  EXPECT_EQ(cash.color, mainUI().debtColor);
  EXPECT_NE(mainUI().debtColor, mainUI().cashColor);
}

TEST_F(ControlRoomTest, PlanetsCarryTheirTypesMarksWhichLetTapsThrough) {
  OpenRoom();
  ASSERT_TRUE(Click("tab1"));
  for (const auto& ref : room().map) {
    MapPlanet* p = ref.Get();
    ASSERT_NE(p, nullptr);
    vx::GameObject* disc = p->gameObject();
    int marks = 0;
    for (size_t i = 0; i < disc->childCount(); ++i)
      if (auto* img = disc->child(i)->GetComponent<vx::Image>(); img && disc->child(i)->name().rfind("surface", 0) == 0) {
        ++marks;
        EXPECT_FALSE(img->raycastTarget) << p->name;
      }
    EXPECT_GE(marks, 2) << p->name;
  }
}

TEST_F(ControlRoomTest, TheBookingWindowSaysWhatToDoWithoutADestination) {
  g().newStart = true;
  OpenRoom();
  ASSERT_TRUE(Click("tab3"));
  vx::GameObject* hint = FindAny("noDestinationHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_EQ(hint->GetComponent<vx::Text>()->text, Txt("booking_noDestination"));
  TapNeighbour();
  ASSERT_TRUE(Click("bookButton"));
  EXPECT_FALSE(hint->activeInHierarchy());
}

TEST_F(ControlRoomTest, FixedLabelsFollowALanguageSwitch) {
  OpenRoom();
  TextManager& texts = *TextManager::instance.Get();
  auto label = [](const char* button) {
    return FindAny(button)->FindChild("Label")->GetComponent<vx::Text>()->text;
  };
  texts.SetCurrentLanguage(0);
  Frames(1);
  const std::string english = label("tab0");
  texts.SetCurrentLanguage(1);
  Frames(2);
  EXPECT_EQ(label("tab0"), Txt("tab_overview"));
  EXPECT_NE(label("tab0"), english);
  EXPECT_EQ(label("tab4"), Txt("tab_garage"));
  EXPECT_EQ(label("startButton"), Txt("startTrip"));
  EXPECT_EQ(text("moneyTextLabel"), Txt("overview_money"));
  // A closed window relabels as it opens.
  ASSERT_TRUE(Click("tab3"));
  Frames(1);
  EXPECT_EQ(text("bookingHeadline"), Txt("booking_headline"));
  texts.SetCurrentLanguage(0);
}

}  // namespace
}  // namespace game::test
