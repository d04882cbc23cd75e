// Global's set-up, starting values, stored settings and small derived operations.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

// Started() builds a Global through MakeGlobal, which adds the component to an inactive object,
// loads the catalogues and only then activates it, and runs one frame. That order matters here:
// the starting bus is compared with busTypes[0], so the catalogue must be filled before the
// starting values are applied.
TEST_F(StateTest, StartSetsFrameRateAndStartingValues) {
  // Moves the rate away from 30 first, so that the 30 checked below can only come from the set-up.
  vx::Time::SetTargetFrameRate(-1);
  Global* g = Started();
  EXPECT_EQ(Global::inst.Get(), g);
  EXPECT_EQ(vx::Time::targetFrameRate(), 30);
  EXPECT_EQ(g->money, 30000);
  EXPECT_EQ(g->planetNumber, 2);
  EXPECT_EQ(g->satisfaction, 100.0f);
  EXPECT_EQ(g->trips, 0);
  EXPECT_EQ(g->bus, g->busTypes[0]);
  EXPECT_EQ(g->currentTrip.targetPlanetId, -1);
  EXPECT_TRUE(g->newStart);
  EXPECT_FALSE(g->isBeamed);
  EXPECT_EQ(g->credit, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(g->gameControls, GameControls::androidGyro);
  EXPECT_TRUE(g->buttonClickSound);
  EXPECT_NE(g->gameObject()->scene(), &runtime_->activeScene()) << "survives scene changes";
}

TEST_F(StateTest, SecondGlobalRemovesItselfAndLeavesTheFirstAlone) {
  Global* first = Started();
  first->money = 1234;
  Global* second = MakeGlobal("Global2");
  // The frame lets the removal of the second component take effect. From here on the pointer
  // second must not be dereferenced, which is why the checks find the object by name.
  runtime_->Frame(kFrame);
  EXPECT_EQ(Global::inst.Get(), first);
  EXPECT_EQ(first->money, 1234) << "the second one must not run the starting values";
  EXPECT_NE(vx::GameObject::Find("Global2"), nullptr) << "only the component goes";
  EXPECT_EQ(vx::GameObject::Find("Global2")->GetComponent<Global>(), nullptr);
  (void)second;
}

// PlayerSettings reads the stored strings anew on each call, so one Global can serve every row. In
// the last row only the letter case differs from the first, and both settings come out the other
// way.
TEST_F(StateTest, StoredSteeringAndClickSound) {
  struct Case { const char* steering; const char* click; GameControls controls; bool clickOn; };
  const Case cases[] = {
      {"gyro", "yes", GameControls::androidGyro, true},
      {"button", "no", GameControls::androidButton, false},
      {"Gyro", "YES", GameControls::androidButton, false},  // exact values only
  };
  Global* g = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steering);
    vx::PlayerPrefs::SetString("steering", c.steering);
    vx::PlayerPrefs::SetString("buttonClickSound", c.click);
    g->PlayerSettings();
    EXPECT_EQ(g->gameControls, c.controls);
    EXPECT_EQ(g->buttonClickSound, c.clickOn);
  }
}

TEST_F(StateTest, ClampsOfSatisfactionAndBusState) {
  // The sums before clamping are 10 - 15 = -5, 98 + 5 = 103 and 50 + 2.5 = 52.5. The last is exact
  // in binary floating point, so EXPECT_EQ needs no tolerance.
  struct Case { float start, amount, expected; };
  Global* g = Started();
  for (const Case& c : {Case{10, -15, 0}, Case{98, 5, 100}, Case{50, 2.5f, 52.5f}}) {
    g->satisfaction = c.start;
    g->SetSatisfaction(c.amount);
    EXPECT_EQ(g->satisfaction, c.expected) << c.start << " + " << c.amount;
  }
  for (const Case& c : {Case{20, -30, 0}, Case{95, 10, 100}, Case{60, -20, 40}}) {
    g->bus.state = c.start;
    g->SetBusstate(c.amount);
    EXPECT_EQ(g->bus.state, c.expected) << c.start << " + " << c.amount;
  }
}

TEST_F(StateTest, MoneyAddsAndSaturatesInsteadOfWrapping) {
  Global* g = Started();
  g->SetMoney(-500);
  EXPECT_EQ(g->GetMoney(), 29500);
  g->money = 2147483000;
  // 2147483000 + 1000 would be 353 above the largest int, so the balance stops at 2147483647. The
  // negative case further down would pass the smallest int by 352.
  g->SetMoney(1000);
  EXPECT_EQ(g->money, 2147483647);
  g->money = -2147483000;
  g->SetMoney(-1000);
  // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  EXPECT_EQ(g->money, -2147483647 - 1);
}

TEST_F(StateTest, CreditCostsSeatsAndFuelCost) {
  Global* g = Started();
  g->credit = {20, 0, 20, 0};
  EXPECT_EQ(g->GetCreditCosts(), 40);
  g->credit = {20, 20, 20, 20};
  EXPECT_EQ(g->GetCreditCosts(), 80);

  g->bus.seats = 33;  // extra seats bought on the own bus
  struct Seats { bool rent1, rent2; int expected; };
  // A rented bus replaces the own bus's 33 seats, and with both rentals set the second one
  // decides.
  for (const Seats& c : {Seats{false, false, 33}, Seats{true, false, g->busTypes[1].seats},
                         Seats{false, true, g->busTypes[2].seats}, Seats{true, true, g->busTypes[2].seats}}) {
    g->rentPremiumBus1 = c.rent1;
    g->rentPremiumBus2 = c.rent2;
    EXPECT_EQ(g->GetCurrentSeats(), c.expected) << c.rent1 << c.rent2;
  }
  // With equal seat counts the row with both rentals could not show which of them was used.
  ASSERT_NE(g->busTypes[1].seats, g->busTypes[2].seats) << "the cases above need distinct rentals";

  struct Fuel { float price; int consumption; int expected; };
  // The product is cut down to a whole number, not rounded: 1.5 x 25 = 37.5 gives 37, and 0.99 x 1
  // gives 0.
  for (const Fuel& c : {Fuel{1.5f, 25, 37}, Fuel{12.5f, 24, 300}, Fuel{12.5f, 30, 375}, Fuel{0.99f, 1, 0}}) {
    g->currentFuelCost = c.price;
    g->bus.fuelCost = c.consumption;
    EXPECT_EQ(g->GetCurrentFuelCost(), c.expected) << c.price << " x " << c.consumption;
  }
}

TEST_F(StateTest, VisitedPlanetsOnceInOrderOfFirstVisit) {
  Global* g = Started();
  // The second 5 and the second 2 are already in the list, so they neither add an entry nor move
  // the first one.
  for (int p : {5, 2, 5, 7, 2}) g->AddVisitedPlanet(p);
  EXPECT_EQ(g->visitedPlanets, (std::vector<int>{5, 2, 7}));
  EXPECT_EQ(g->GetVisitedPlanetsCount(), 3);
  EXPECT_TRUE(g->CheckVisited(7));
  EXPECT_FALSE(g->CheckVisited(3));
}

TEST_F(StateTest, NewsKeepsTheEightNewestAndSurvivesStartingValues) {
  Global* g = Started();
  // Nine events go into a list of eight. Event 0 drops off the front, leaving planets 1 to 8 with
  // the newest at the back.
  for (int i = 0; i < 9; ++i) g->CreateNewNewsEvent(i, i + 1, 1, 2, 3, 4);
  ASSERT_EQ(g->newsEvents.size(), 8u);
  EXPECT_EQ(g->newsEvents.front().planetId, 1) << "the ninth pushes out the first";
  EXPECT_EQ(g->newsEvents.back(), (NewsEventType{8, 9, 1, 2, 3, 4}));
  g->specialEventCost = 77;
  g->currentTrip.persons = 12;
  // Applying the starting values again must leave the news, the special event cost and the trip's
  // persons as they are.
  g->BasePrefs();
  EXPECT_EQ(g->newsEvents.size(), 8u);
  EXPECT_EQ(g->specialEventCost, 77) << "not a starting value";
  EXPECT_EQ(g->currentTrip.persons, 12);
}

}  // namespace
}  // namespace game::test
