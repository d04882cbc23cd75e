// The control room shell: the overview's colours and start-button rule, the start of a trip
// through the dialog, the dialog's two forms, and the tab row.
#include "engine/ui/Image.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

// The room is opened with newStart set, so it greets instead of settling a trip. The tank size and
// bus id are set only after that, so a test must refresh the overview before reading values that
// depend on them.
class Shell : public ControlRoomTest {
 protected:
  void SetUp() override {
    ControlRoomTest::SetUp();
    g().newStart = true;
    OpenRoom();
    g().busTypes[0].tank = 300;
    g().bus.id = 0;
  }
};

// Each row sits on or beside a limit. A state of 9.9 is cut to 9%, turns orange and blocks the
// start, while 10 does neither. With a 300 litre tank, 150 litres is still too little to start but
// is not shown in orange.
TEST_F(Shell, OverviewColoursAndStartRule) {
  struct Case {
    float state, tank;
    bool rental, target;
    const char* busText;
    bool fuelOrange, startable;
  };
  const Case cases[] = {
      {9.9f, 250, false, true, "<color=orange>9%</color>", false, false},
      {10, 250, false, true, "10%", false, true},
      {80, 150, false, true, "80%", false, false},  // exactly half a tank: not orange, not enough
      {80, 99.5f, false, true, "80%", true, false},
      {0, 0, true, true, "<color=orange>0%</color>", true, true},  // a rental bus drives anyway
      {80, 250, false, false, "80%", false, false},                 // no destination
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.tank));
    g().bus.state = c.state;
    g().bus.tank = c.tank;
    g().rentPremiumBus1 = c.rental;
    if (c.target) room().target = &planet(23);
    else room().target.Reset();
    mainUI().OverviewText();
    EXPECT_EQ(text("busText"), c.busText);
    // The cast cuts the fraction, so 99.5 litres reads "99 / 300 l".
    const std::string fuel = std::to_string(static_cast<int>(c.tank)) + " / 300 l";
    EXPECT_EQ(text("fuelText"), c.fuelOrange ? "<color=orange>" + fuel + "</color>" : fuel);
    EXPECT_EQ(mainUI().startButton.Get()->IsInteractable(), c.startable);
    EXPECT_EQ(text("targetText"), c.target ? planet(23).name : "<color=orange>-</color>");
    EXPECT_EQ(FindAny("rentedBusPanel")->activeSelf(), c.rental);
  }
}

TEST_F(Shell, EmptyBusAsksBeforeTheRoute) {
  // Empty scenes stand in for the routes, so confirming the start can load whichever route type
  // the tapped neighbour has without building a real one.
  for (int r = 1; r <= 3; ++r) vx::SceneManager::RegisterScene("Route_" + std::to_string(r), [](vx::SceneBuild&) {});
  g().bus.tank = 300;
  TapNeighbour();  // a destination and its route
  Click("tab0");
  ASSERT_TRUE(mainUI().startButton.Get()->IsInteractable());
  ASSERT_EQ(g().currentTrip.persons, 0);
  EXPECT_TRUE(Click("startButton"));
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_EQ(dialog().infoText.Get()->text, Txt("busIsEmpty"));
  EXPECT_TRUE(Click("quit"));
  // These frames give a wrongly requested scene load time to happen before the active scene is
  // checked.
  Frames(2);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  // The name is read while the room is still the active scene, since confirming replaces it.
  const std::string route = "Route_" + std::to_string(room().currentMapStreet.Get()->routeType);
  EXPECT_TRUE(Click("startButton"));
  EXPECT_TRUE(Click("ok"));
  Frames(2);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), route);
}

TEST_F(Shell, MessageHasOnlyTheConfirmButton) {
  dialog().Set("Info", "hello");
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_FALSE(FindAny("quit")->activeSelf());
  EXPECT_TRUE(Click("ok"));
  EXPECT_FALSE(dialog().isOpen());
}

// The low-cash question replaces the text while the first answer's action is still running, and
// the dialog then closes over both. 1500 is below the 2000 limit.
TEST_F(Shell, QuestionAskedFromInsideAConfirmedActionClosesWithIt) {
  int ran = 0;
  dialog().Set(Txt("UI_confirm"), "buy?", [&] {
    ++ran;
    g().money = 1500;
    mainUI().OverviewText();  // asks the low-cash question
  });
  EXPECT_TRUE(Click("ok"));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(dialog().isOpen());
  // The text outlives the closing, and is the proof that the second question was really set.
  EXPECT_EQ(dialog().infoText.Get()->text, Txt("lowCash"));
}

TEST_F(Shell, TabsShowOneWindowAndGarageMovesTheCamera) {
  WindowManager& wm = *room().window.Get();
  EXPECT_NE(wm.windowButton[2].Get(), nullptr);  // news has its tab
  EXPECT_TRUE(Click("tab1"));
  for (size_t i = 0; i < wm.windows.size(); ++i) {
    vx::GameObject* panel = wm.windows[i].panel.Get();
    EXPECT_EQ(wm.windows[i].focus, i == 1);
    // A window may have no panel, and a tab slot no button, so both are checked before use.
    if (panel) {
      EXPECT_EQ(panel->activeSelf(), i == 1);
    }
    if (vx::Button* b = wm.windowButton[i].Get()) {
      EXPECT_FLOAT_EQ(b->GetComponent<vx::Image>()->alpha(), i == 1 ? 0.2f : 1.0f);
    }
  }
  wm.SetRoom(WindowManager::kGarage);
  EXPECT_TRUE(wm.hologram.Get()->GetBool("close"));
  EXPECT_TRUE(wm.cameraAnim.Get()->GetBool("garage"));
  // Left by another tab, the garage gives the room back as its back button does.
  EXPECT_TRUE(Click("tab5"));
  EXPECT_FALSE(wm.hologram.Get()->GetBool("close"));
  EXPECT_FALSE(wm.cameraAnim.Get()->GetBool("garage"));
}

TEST_F(Shell, ClearRentBusGivesUpRentalAndDestination) {
  g().rentPremiumBus2 = true;
  room().target = &planet(23);
  // The rental was set after the overview was drawn, so the button may not be clickable yet. If
  // the first click fails, the overview is refreshed and the click tried again.
  EXPECT_TRUE(Click("clearRentBusButton") || (mainUI().OverviewText(), Click("clearRentBusButton")));
  EXPECT_FALSE(g().rentPremiumBus1 || g().rentPremiumBus2);
  EXPECT_FALSE(room().target);
  EXPECT_FALSE(FindAny("rentedBusPanel")->activeSelf());
}

}  // namespace
}  // namespace game::test
