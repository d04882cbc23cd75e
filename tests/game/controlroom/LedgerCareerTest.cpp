// A scripted career of 30 trips through the real control room: settlements with fares, taxes,
// fines, express trips and credit costs, credits taken and paid back, garage work, marketing and
// a bus bought. The ledger must add up to the cash to the unit, and the career record must count
// what was driven.
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

class LedgerCareer : public ControlRoomTest {
 protected:
  // Clicks a control of an open window and answers its question with yes, if it asks one.
  bool ClickAndConfirm(const std::string& name) {
    if (!Click(name)) return false;
    if (vx::GameObject* d = dialog().dialog.Get(); d && d->activeSelf()) Click("ok");
    return true;
  }
};

TEST_F(LedgerCareer, ThirtyTripsAddUpToTheUnit) {
  const int opening = g().money;
  ASSERT_EQ(opening, Global::kStartMoney);
  int finesSum = 0, distanceSum = 0, lateTrips = 0;
  for (int trip = 1; trip <= 30; ++trip) {
    Trip& t = g().currentTrip;
    t.targetPlanetId = 2;
    t.ticketRevenue = 4000 + 317 * trip;
    t.taxes = 300 + 13 * trip;
    t.surcharge = trip % 4 == 0 ? 900 : 0;
    t.distance = 90 + 7 * trip;
    t.normalTravelTime = 10;
    t.expressTravelTime = 6;
    const bool late = trip % 5 == 0;
    g().uiTripData.tripTime = late ? 11 : 5;
    const int fines = trip % 3 == 0 ? 150 * trip : 0;  // speed-camera fines of the route
    g().specialEventCost = fines;
    g().careerStats.StartTrip(1 + trip % 3);
    g().rentPremiumBus1 = trip == 17;
    g().trips = trip;
    g().newStart = false;
    g().setAfterTripValues = true;
    g().bus.tank = 200;
    g().bus.state = 80;
    finesSum += fines;
    distanceSum += t.distance;
    lateTrips += late;
    const int before = g().money;
    OpenRoom();
    ASSERT_FALSE(g().setAfterTripValues) << "trip " << trip << " was settled";
    // The trip's lines add up to what reached the cash.
    long long lines = 0;
    for (const LedgerEntry& e : g().ledger.entries)
      if (e.trip == trip) lines += e.amount;
    EXPECT_EQ(lines, g().money - before) << "trip " << trip;
    ASSERT_FALSE(g().ledger.points.empty());
    EXPECT_EQ(g().ledger.points.back(), (LedgerPoint{trip, g().money, g().ledger.creditBalance}));

    // Between trips: credits, garage, marketing, and once a bigger bus.
    if (trip % 6 == 1) {
      ASSERT_TRUE(Click("tab5"));
      ASSERT_TRUE(ClickAndConfirm("takeButton" + std::to_string((trip / 6) % 4)));
    }
    if (trip % 6 == 4) {
      ASSERT_TRUE(Click("tab5"));
      ASSERT_TRUE(ClickAndConfirm("returnButton" + std::to_string((trip / 6) % 4)));
    }
    if (trip % 2 == 0) {
      ASSERT_TRUE(Click("tab4"));
      g().bus.state = 60;
      g().bus.tank = 50;
      ClickAndConfirm("repairButton");
      ClickAndConfirm("fuelButton");
    }
    if (trip % 7 == 3) {
      ASSERT_TRUE(Click("tab6"));
      ClickAndConfirm("marketingButton0");
    }
    if (trip == 12) {
      ASSERT_TRUE(Click("tab4"));
      ClickAndConfirm("busUpButton");
      ClickAndConfirm("buyButton");
    }
    ASSERT_TRUE(Click("tab0"));
  }
  const Ledger& book = g().ledger;
  EXPECT_TRUE(book.begun);
  EXPECT_EQ(book.openingCash, opening);
  EXPECT_EQ(book.openingCash + book.Sum(), g().money) << "the ledger adds up to the cash";
  EXPECT_EQ(book.points.size(), 30u);
  // Every kind of movement the career made is in the book.
  std::set<int> kinds;
  for (const LedgerEntry& e : book.entries) kinds.insert(e.kind);
  for (LedgerKind k : {LedgerKind::fares, LedgerKind::taxes, LedgerKind::fines, LedgerKind::express, LedgerKind::rent,
                       LedgerKind::creditCosts, LedgerKind::garage, LedgerKind::creditTaken, LedgerKind::creditRepaid,
                       LedgerKind::marketing})
    EXPECT_TRUE(kinds.count(static_cast<int>(k))) << "kind " << static_cast<int>(k);
  EXPECT_EQ(book.creditBalance, [&] {
    int held = 0;
    for (const LedgerEntry& e : book.entries)
      if (e.kind == static_cast<int>(LedgerKind::creditTaken) || e.kind == static_cast<int>(LedgerKind::creditRepaid))
        held += e.amount;
    return held;
  }());

  const CareerStats& stats = g().careerStats;
  EXPECT_EQ(stats.settledTrips, 30);
  EXPECT_EQ(stats.tripsPerRoute, (std::array<int, 3>{10, 10, 10}));
  EXPECT_EQ(stats.onTimeTrips, 30 - lateTrips);
  EXPECT_EQ(stats.distance, distanceSum);
  EXPECT_EQ(stats.finesPaid, finesSum);
  EXPECT_GE(stats.bestTrip, 1);
  EXPECT_GE(stats.bestResult, stats.AverageResult());

  // The book survives the save as it is.
  const Ledger kept = book;
  g().SaveCurrentGame();
  g().BasePrefs();
  g().StartGameFromLocalStorage();
  EXPECT_EQ(g().ledger, kept);
}

}  // namespace
}  // namespace game::test
