// Trip pricing and fares: ticket revenue with the VIP and express rules and the free seats,
// taxes, fuel (or the rental price), travel times, fares across planet conditions, tax rates
// and the news that change a planet's conditions.
#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerFares.h"
#include "game/rules/PassengerOffers.h"
#include "game/rules/TripPricing.h"
#include "tests/game/rules/RulesFixture.h"

namespace game::rules::test {
namespace {

TEST(TicketRevenueRules, BookingWalk) {
  struct Case {
    const char* name;
    std::vector<BookingRow> rows;
    int seats, ownBus;
    int revenue, surcharge, freeSeats;
    bool vip;
    std::vector<std::size_t> switchOff;
    bool offerRental;
  };
  const std::vector<Case> cases = {
      {"nothingBooked", {{0, 20, 300, false}, {13, 1, 500, false}}, 30, 2, 0, 0, 30, false, {}, false},
      {"twoGroups", {{0, 20, 300, true}, {3, 5, 200, true}, {4, 9, 100, false}}, 45, 2, 7000, 0, 20, false, {}, false},
      {"expressAfterAGroup", {{0, 20, 300, true}, {13, 1, 500, true}}, 45, 2, 6500, 500, 25, false, {}, false},
      // the express row alone is refused: its tick goes off and nothing is charged
      {"expressAlone", {{0, 20, 300, false}, {13, 1, 500, true}}, 45, 2, 0, 0, 45, false, {1}, false},
      // the VIP group drops what came before and switches every other row off
      {"vip", {{0, 20, 300, true}, {8, 6, 2000, true}, {13, 1, 500, true}}, 45, 0, 12000, 0, 0, true, {0, 2}, false},
      // a small own bus (catalogue 0 or 1) with 10 or fewer free seats: the rental offer opens
      {"smallBusNearlyFull", {{0, 20, 300, true}}, 30, 0, 6000, 0, 10, false, {}, true},
      {"smallBusRoomLeft", {{0, 19, 300, true}}, 30, 1, 5700, 0, 11, false, {}, false},
      {"bigBusNearlyFull", {{0, 20, 300, true}}, 30, 2, 6000, 0, 10, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TicketRevenue t = CountTicketRevenue(c.rows, c.seats, c.ownBus);
    EXPECT_EQ(t.revenue, c.revenue);
    EXPECT_EQ(t.surcharge, c.surcharge);
    EXPECT_EQ(t.freeSeats, c.freeSeats);
    EXPECT_EQ(t.vip, c.vip);
    EXPECT_EQ(t.switchOff, c.switchOff);
    EXPECT_EQ(t.offerRental, c.offerRental);
  }
}

TEST(TaxRules, TaxedShareWithDivisionFirst) {
  struct Case { const char* name; int rate, revenue; std::vector<BookingRow> rows; int tax; };
  const std::vector<Case> cases = {
      {"199at10", 10, 199, {}, 10},
      {"99at10", 10, 99, {}, 0},
      {"untaxedGroup", 10, 1000, {{6, 1, 120, true}, {0, 22, 40, true}}, 80},
      {"untaxedNotBooked", 10, 1000, {{7, 3, 40, false}}, 100},
      {"bothIllegalGroups", 12, 2000, {{6, 1, 300, true}, {7, 2, 150, true}}, 12 * 14},
      {"noRevenue", 15, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TaxCost(c.rate, c.revenue, c.rows), c.tax);
  }
}

TEST(FuelCostRules, DistanceTimesWholeHundredsOrTheRental) {
  struct Case { const char* name; int distance, per100; bool r1, r2; int rent, cost; };
  for (Case c : {Case{"150per100over250", 250, 150, false, false, 0, 250},
                 Case{"divisionFirst", 400, 199, false, false, 0, 400},
                 Case{"below100IsFree", 400, 99, false, false, 0, 0},
                 // the catalogue's smallest and largest bus at the tuned 12.5 per litre
                 Case{"smallestBus", 400, 300, false, false, 0, 1200},
                 Case{"largestBus", 400, 600, false, false, 0, 2400},
                 Case{"rental1", 400, 600, true, false, 1000, 1000},
                 Case{"rental2", 150, 600, false, true, 1000, 2000},
                 Case{"bothRentalsBus2Wins", 150, 600, true, true, 1000, 2000},
                 Case{"noDestination", 0, 600, false, false, 0, 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FuelCost(c.distance, c.per100, c.r1, c.r2, c.rent), c.cost);
  }
}

TEST(TravelTimeRules, TheTable) {
  struct Case { int d, normal, express; };
  for (Case c : {Case{0, 0, 0}, Case{150, 10, 6}, Case{250, 16, 12}, Case{300, 20, 14}, Case{400, 26, 20}}) {
    SCOPED_TRACE(c.d);
    const TravelTimes t = TravelTimesFor(c.d);
    EXPECT_EQ(t.normal, c.normal);
    EXPECT_EQ(t.express, c.express);
  }
}

TEST(FareRules, AcrossPlanetConditions) {
  struct Case { const char* name; float r; int level, unemployment, distance; float satisfaction; int fare; };
  const std::vector<Case> cases = {
      {"reference", 1.0f, 10, 5, 250, 100, 300},        // 375 truncated, /100 = 3, ×100
      {"satisfaction99.9", 1.0f, 10, 5, 250, 99.9f, 297},  // ×99
      {"spread1.1", 1.1f, 10, 5, 250, 100, 400},           // 412.5
      {"spread0.9", 0.9f, 10, 5, 250, 100, 300},           // 337.5
      {"noUnemployment", 1.0f, 10, 0, 400, 100, 800},
      {"highUnemployment", 1.0f, 10, 17, 400, 100, 100},
      {"unemployment19", 1.0f, 10, 19, 400, 100, 0},
      {"unemployment20", 1.0f, 10, 20, 400, 100, 0},
      {"unemployment25", 1.0f, 10, 25, 400, 100, -200},
      {"lowSpread", 0.9f, 10, 0, 150, 100, 200},
      {"highSpread", 1.1f, 10, 0, 150, 100, 300},
      {"shortTrip", 1.0f, 10, 5, 150, 100, 200},        // 225 → 2
      {"halfSatisfied", 1.0f, 40, 4, 300, 50.7f, 19 * 50},
      {"noSatisfaction", 1.0f, 40, 4, 300, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fare(c.r, c.level, c.unemployment, c.distance, c.satisfaction), c.fare);
  }
}

TEST(FareRules, DrawsItsSpreadOnce) {
  vx::Random::ClearQueues();
  vx::Random rng;
  vx::Random::QueueFloats({1.0f, 0.5f});
  EXPECT_EQ(DrawFare(rng, 10, 5, 250, 100), 300);
  EXPECT_EQ(vx::Random::Range(0.0f, 1.0f), 0.5f);
  vx::Random::InitState(7);
  for (int i = 0; i < 2000; ++i) {
    const int fare = DrawFare(rng, 10, 0, 400, 100);  // 720 … 880, truncated to hundreds
    EXPECT_GE(fare, 700);
    EXPECT_LE(fare, 800);
    EXPECT_EQ(fare % 100, 0);
  }
}

// A war zone (conflict above 10, unemployment below 5) considers only types 11 and 12: the draws
// come in the table's order (count, zeroing, fare), and a fare of 0 gets one more draw except for
// type 11.
TEST(OfferRules, WarZoneDrawsInOrder) {
  struct Case {
    const char* name;
    bool mercenaries;
    std::vector<int> levels;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<PassengerOffer> offers;
  };
  const std::vector<int> tens(15, 10);
  const std::vector<Case> cases = {
      {"bothKept", false, tens, {20, 1, 25, 1}, {1.0f, 1.0f}, {{11, 400, 20}, {12, 400, 25}}},
      {"type12Zeroed", false, tens, {20, 1, 25, 2}, {1.0f, 1.0f}, {{11, 400, 20}}},
      // the mercenary news keeps the group whatever the zeroing draw and doubles its fare
      {"mercenaries", true, tens, {20, 1, 25, 0}, {1.0f, 1.0f}, {{11, 400, 20}, {12, 800, 25}}},
      // a fare of 0 is drawn again (type 12); a dropped type 11 still draws its fare
      {"secondFareDraw", false, tens, {20, 0, 25, 1}, {1.0f, 0.0f, 1.0f}, {{12, 400, 25}}},
      // types without a price level have fare 0 and draw none; type 11 is offered at any fare
      {"noPriceLevels", false, {}, {20, 1, 25, 1}, {}, {{11, 0, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::Random::ClearQueues();
    for (int v : c.ints) vx::Random::QueueInts({v});
    for (float v : c.floats) vx::Random::QueueFloats({v});
    vx::Random::QueueInts({777});
    vx::Random::QueueFloats({0.25f});
    OfferInput in;
    in.unemployment = 3;
    in.crime = 2;
    in.conflict = 11;
    in.extraMercanaryTransp = c.mercenaries;
    in.seats = 30;
    in.distance = 250;
    in.satisfaction = 100;
    in.priceLevels = c.levels;
    vx::Random rng;
    EXPECT_EQ(DrawPassengerOffers(in, rng), c.offers);
    EXPECT_EQ(vx::Random::Range(0, 1000), 777);  // no draw more, none less
    EXPECT_EQ(vx::Random::Range(0.0f, 1.0f), 0.25f);
  }
  vx::Random::ClearQueues();
}

TEST(PlanetConditionRules, TaxRateAndNews) {
  struct TaxCase { int u, c, k, tax; };
  for (TaxCase t : {TaxCase{0, 0, 0, 5}, TaxCase{5, 7, 3, 12}, TaxCase{17, 9, 9, 28}, TaxCase{2, 3, 1, 7}}) {
    SCOPED_TRACE(::testing::Message() << t.u << "/" << t.c << "/" << t.k);
    EXPECT_EQ(TaxRate(t.u, t.c, t.k), t.tax);
  }
  const PlanetConditions base{4, 2, 3, 1};
  const std::vector<NewsEventType> events = {
      {7, 2, 3, 3, 2, 9}, {9, 4, 15, 9, 7, 5}, {7, 1, 1, 1, 1, 0}, {7, 6, 2, 0, 3, 1},
  };
  // the latest event naming the planet wins; each stored type 2, 3, 6, 7 sets its flag
  PlanetConditions seven = base;
  seven.unemployment = 2;
  seven.crime = 0;
  seven.policePresence = 3;
  seven.conflict = 1;
  seven.extraMercanaryTransp = true;
  seven.extraZooAnimals = true;
  EXPECT_EQ(ApplyNews(base, 7, events), seven);
  const PlanetConditions nine{15, 9, 7, 5};  // type 4 sets no flag
  EXPECT_EQ(ApplyNews(base, 9, events), nine);
  EXPECT_EQ(ApplyNews(base, 8, events), base);
  PlanetConditions soccer = base;
  soccer.extraSoccerWorldcup = true;
  soccer.unemployment = soccer.crime = soccer.policePresence = soccer.conflict = 0;
  EXPECT_EQ(ApplyNews(base, 3, {{3, 3, 0, 0, 0, 0}}), soccer);
  PlanetConditions tourism = base;
  tourism.extraTourism = true;
  tourism.unemployment = tourism.crime = tourism.conflict = 0;
  tourism.policePresence = 1;
  EXPECT_EQ(ApplyNews(base, 3, {{3, 7, 0, 0, 1, 0}}), tourism);
}

}  // namespace
}  // namespace game::rules::test
