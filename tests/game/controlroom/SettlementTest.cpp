// Settlement and special events through the real control room: the accounts table, greeting
// versus settling, the low-cash question, and the event rules with their draws fixed in order.
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

struct SettleCase {
  const char* name;
  int fares, taxes, specialCost, surcharge;
  bool late;
  int credits;  // each credit claims 20 percent
  float busState;
  int expectedDelta;
  const char* lastColour;
  const char* fourthLine;  // "expressPenality", "expressSurcharge" or nullptr
  int fourthAmount;
};

class Settlement : public ControlRoomTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settlement, BooksTheResultAndShowsTheAccounts) {
  const SettleCase& c = GetParam();
  Trip& trip = g().currentTrip;
  trip.targetPlanetId = 2;  // home: a city without conflict, so no chance event applies
  trip.ticketRevenue = c.fares;
  trip.taxes = c.taxes;
  trip.surcharge = c.surcharge;
  trip.normalTravelTime = 10;
  trip.expressTravelTime = 6;
  g().uiTripData.tripTime = c.late ? 7 : 6;
  g().specialEventCost = c.specialCost;
  g().credit = {c.credits >= 1 ? 20 : 0, c.credits >= 2 ? 20 : 0, 0, 0};
  g().bus.state = c.busState;
  g().money = 50000;
  OpenRoom();
  EXPECT_EQ(g().money - 50000, c.expectedDelta);
  const std::string text = mainUI().planetText.Get()->text;
  const std::string last = text.substr(text.rfind("<size=50>"));
  EXPECT_EQ(last, "<size=50><color=" + std::string(c.lastColour) + "><b>" + Txt("revenueTrip") + ":</b> $ " +
                      std::to_string(c.expectedDelta) + "</color></size>");
  const std::string taxLine = "<color=red><b>" + Txt("taxesFees") + ":</b> $ " + std::to_string(c.taxes) + "</color>\n";
  const std::string special = "<color=red><b>" + Txt("spezialEvents") + ":</b> $ ";
  const size_t at = text.find(taxLine);
  ASSERT_NE(at, std::string::npos) << text;
  const size_t afterSpecial = text.find('\n', text.find(special, at)) + 1;
  const size_t creditAt = text.find("<color=red><b>" + Txt("creditCost"));
  const std::string fourth = text.substr(afterSpecial, creditAt - afterSpecial);
  if (c.fourthLine) {
    const char* colour = std::string(c.fourthLine) == "expressSurcharge" ? "lime" : "red";
    EXPECT_EQ(fourth, "<color=" + std::string(colour) + "><b>" + Txt(c.fourthLine) + ":</b> $ " +
                          std::to_string(c.fourthAmount) + "</color>\n");
  } else {
    EXPECT_EQ(fourth, "\n");  // the line is missing, its line break is not
  }
  EXPECT_EQ(g().specialEventCost, 0);
  EXPECT_EQ(g().currentTrip.surcharge, 0);
  EXPECT_FALSE(g().setAfterTripValues);
}

// One case per way the accounts read (no express line, surcharge, penalty, a loss); the arithmetic's
// golden table is in the rule tests.
INSTANTIATE_TEST_SUITE_P(
    Accounts, Settlement,
    ::testing::Values(
        SettleCase{"plain", 5000, 500, 300, 0, false, 2, 80, 2520, "lime", nullptr, 0},
        SettleCase{"expressOnTime", 5000, 500, 300, 400, false, 2, 80, 4600 - 40 * 46, "lime", "expressSurcharge", 400},
        SettleCase{"expressLate", 5000, 500, 300, 400, true, 2, 80, 3400 - 40 * 34, "lime", "expressPenality", 800},
        // a wrecked bus adds 8000 to the special costs: the result is negative, credits take nothing
        SettleCase{"wreck", 1000, 100, 0, 0, false, 2, 0, -7100, "red", nullptr, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ControlRoomTest, LowCashAsksBelow2000Only) {
  for (int start : {999, 1000}) {
    SCOPED_TRACE(start);
    g().currentTrip = {};
    g().setAfterTripValues = true;  // each round stands for a route that ended
    g().currentTrip.targetPlanetId = 2;
    g().currentTrip.ticketRevenue = 1000;
    g().currentTrip.normalTravelTime = 10;
    g().credit = {0, 0, 0, 0};
    g().money = start;
    OpenRoom();
    EXPECT_EQ(g().money, start + 1000);
    EXPECT_EQ(dialog().isOpen(), g().money < 2000);
    if (dialog().isOpen()) {
      EXPECT_EQ(dialog().infoText.Get()->text, Txt("lowCash"));
      EXPECT_TRUE(Click("quit"));  // play goes on
      EXPECT_FALSE(dialog().isOpen());
      EXPECT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
    }
  }
}

TEST_F(ControlRoomTest, ConfirmingLowCashEndsTheGame) {
  g().newStart = true;
  g().money = 100;
  OpenRoom();
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_TRUE(Click("ok"));
  EXPECT_EQ(g().gameOverReason, Txt("gameOverReason_3"));
}

TEST_F(ControlRoomTest, GreetsInsteadOfSettling) {
  struct Case { bool newStart, beamed; const char* greeting; };
  for (Case c : {Case{true, false, "gameStart"}, Case{false, true, "beamWelcome"}, Case{true, true, "beamWelcome"}}) {
    SCOPED_TRACE(c.greeting);
    g().newStart = c.newStart;
    g().isBeamed = c.beamed;
    g().beamPlanet = 23;
    g().currentTrip.targetPlanetId = 2;
    g().currentTrip.ticketRevenue = 4000;  // booked before the beam: never paid out
    g().money = 9000;
    OpenRoom();
    EXPECT_EQ(mainUI().planetText.Get()->text, Txt(c.greeting) + "\n");
    EXPECT_EQ(g().money, 9000);
    if (c.beamed) {
      EXPECT_EQ(room().location.Get()->id, 23);
    }
  }
}

TEST_F(ControlRoomTest, SecondBuildGreetsAndKeepsTheCash) {
  g().currentTrip.targetPlanetId = 2;
  g().currentTrip.ticketRevenue = 3000;
  g().currentTrip.normalTravelTime = 10;
  g().money = 10000;
  OpenRoom();
  ASSERT_EQ(g().money, 13000);
  mainUI().InitStartText();
  EXPECT_EQ(mainUI().planetText.Get()->text, Txt("gameStart") + "\n");
  EXPECT_EQ(g().money, 13000);
}

// ---- special events ------------------------------------------------------------------------------

class Events : public ControlRoomTest {
 protected:
  // Opens the room at `planet` greeting (nothing settled), then sets a plain on-time trip.
  void Open(int planetId) {
    g().newStart = true;
    g().currentTrip.targetPlanetId = planetId;
    OpenRoom();
    g().currentTrip = {};
    g().currentTrip.normalTravelTime = 10;
    g().uiTripData.tripTime = 10;
    g().bus.state = 80;
    g().bus.tank = 200;
    g().satisfaction = 50;
  }
  void Carry(std::initializer_list<size_t> types) {
    for (size_t t : types) g().currentTrip.passengers.items.push_back(&g().passengerTypes[t]);
  }
  std::string Line(const char* colour, const char* id, int value) {
    return "<color=" + std::string(colour) + ">" + Txt(id) + std::to_string(value) + "</color>\n";
  }
};

TEST_F(Events, PunctualityCountsEqualAsOnTimeAndChargesLateExpress) {
  Open(2);
  vx::Random::QueueInts({4});
  EXPECT_EQ(mainUI().SpecialEvents(), Line("lime", "onTime", 4));
  EXPECT_FLOAT_EQ(g().satisfaction, 54);

  g().uiTripData.tripTime = 11;
  vx::Random::QueueInts({-7});
  EXPECT_EQ(mainUI().SpecialEvents(), Line("yellow", "delayed", -7));
  EXPECT_EQ(mainUI().penality(), 0);

  // express: 13 hours against 12 allowed; the normal time does not count
  g().currentTrip.surcharge = 500;
  g().currentTrip.expressTravelTime = 12;
  g().currentTrip.normalTravelTime = 20;
  g().uiTripData.tripTime = 13;
  vx::Random::QueueInts({-6});
  EXPECT_EQ(mainUI().SpecialEvents(),
            Line("yellow", "delayed", -6) + "<color=red>" + Txt("expressPenalety") + "1000 </color>\n");
  EXPECT_EQ(mainUI().penality(), 1000);
  EXPECT_FALSE(g().setAfterTripValues);
}

TEST_F(Events, DrivingStyleRentalAndBusState) {
  Open(2);
  g().satisfactionBadDrivingStyle = 2;
  vx::Random::QueueInts({3});
  EXPECT_EQ(mainUI().SpecialEvents(), Line("lime", "onTime", 3));

  g().satisfactionBadDrivingStyle = 2.5f;
  vx::Random::ClearQueues();
  const std::string withStyle = mainUI().SpecialEvents();
  EXPECT_NE(withStyle.find(Line("red", "badDrivingStyle", -2)), std::string::npos) << withStyle;
  g().satisfactionBadDrivingStyle = 0;

  // rental bus 2: charged as rent, and a broken, empty own bus costs nothing
  g().rentPremiumBus2 = true;
  g().rentBasePrice = 1000;
  g().bus.state = 0;
  g().bus.tank = 0;
  const std::string rented = mainUI().SpecialEvents();
  EXPECT_NE(rented.find(Line("yellow", "rentedBusEvent", 2000)), std::string::npos) << rented;
  EXPECT_EQ(mainUI().rentCost(), 2000);
  EXPECT_EQ(g().specialEventCost, 0);
  EXPECT_FALSE(g().rentPremiumBus1 || g().rentPremiumBus2);

  const std::string broken = mainUI().SpecialEvents();
  for (const std::string& line : {Line("red", "badlyDamaged", 8000), Line("red", "outOfFuel", 6000),
                                  "<color=red>" + Txt("fixBus") + "</color>\n", "<color=yellow>" + Txt("refuel") + "</color>\n"})
    EXPECT_NE(broken.find(line), std::string::npos) << line;
  EXPECT_EQ(g().specialEventCost, 14000);

  g().specialEventCost = 0;
  g().bus.state = 20;
  g().bus.tank = 25;
  const std::string reminders = mainUI().SpecialEvents();
  EXPECT_EQ(g().specialEventCost, 0);
  EXPECT_NE(reminders.find(Txt("fixBus")), std::string::npos);
  EXPECT_NE(reminders.find(Txt("refuel")), std::string::npos);
}

TEST_F(Events, ChanceEventsDrawInOrder) {
  struct Case {
    const char* name;
    int planet;  // 2 home city, 0 Sandara (desert, tense), 35 an ice world
    std::vector<size_t> carried;
    std::vector<int> draws;  // the first is the on-time value
    std::string expectedTail;  // after the on-time line
    int eventCost;
  };
  Open(2);
  const std::vector<Case> cases = {
      // the draws of every chance event are in the rule tests; this shows the carried groups and
      // the lines reach the panel
      {"hijacked", 2, {7}, {3, 0, 3, 2000}, Line("red", "busHijaked", 2000), 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g().currentTrip.passengers.items.clear();
    Carry({});
    for (size_t t : c.carried) g().currentTrip.passengers.items.push_back(&g().passengerTypes[t]);
    g().specialEventCost = 0;
    vx::Random::ClearQueues();
    for (int d : c.draws) vx::Random::QueueInts({d});
    EXPECT_EQ(mainUI().SpecialEvents(), Line("lime", "onTime", 3) + c.expectedTail);
    EXPECT_EQ(g().specialEventCost, c.eventCost);
  }
}

TEST_F(Events, DesertCamelAndWarDamageOnArrival) {
  Open(0);  // Sandara: desert, conflict above 5
  ASSERT_EQ(room().location.Get()->planetType, 0);
  ASSERT_GT(room().location.Get()->conflict, 5);
  g().bus.id = 3;
  g().bus.state = 30;
  Carry({12});
  // on time, the camel (draw 3, its price), then the war damage (draw 1, damage 50)
  vx::Random::QueueInts({3, 3, 1200, 1, 50});  // a fixed amount is a draw too
  EXPECT_EQ(mainUI().SpecialEvents(),
            Line("lime", "onTime", 3) + Line("red", "camel", 1200) + Line("red", "warDamage", 50));
  EXPECT_EQ(g().specialEventCost, 1200);
  EXPECT_FLOAT_EQ(g().bus.state, 0);  // the line still shows the whole 50

  // no camel: the sandstorm gets its own draw
  g().currentTrip.passengers.items.clear();
  g().bus.state = 80;
  vx::Random::QueueInts({3, 0, 1, -8});
  EXPECT_EQ(mainUI().SpecialEvents(), Line("lime", "onTime", 3) + Line("yellow", "sandstorm", -8));
}

}  // namespace
}  // namespace game::test
