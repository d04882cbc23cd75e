// The company's rules: garage prices (at the catalogue's limits and the edge cases of the
// truncation), marketing offers and gains, and the draws of the news.
#include <set>

#include "game/rules/GaragePrices.h"
#include "game/rules/MarketingGains.h"
#include "game/rules/NewsEffects.h"
#include "tests/game/rules/RulesFixture.h"

namespace game::rules::test {
namespace {

// Each row gives one input with its expected amounts and permissions. Prices are stated even where
// the service is not for sale, so a permission has to be read from its flag and not from a price
// of zero.
TEST(GarageRules, ServicePrices) {
  struct Case {
    const char* name;
    // tank, capacity, price per litre, state, catalogue seats, seats, shield, id, shield step, repair step
    GarageServiceInput in;
    // Listed in the order of the checks below. Fill and condition are whole numbers cut down from
    // the input, and the prices build on them: 120.6 of 300 counts as 120, so 180 litres at 1.5
    // cost 270, and 37.9 counts as 37, so 63 steps of 50 cost 3150.
    int fill, capacity, fuelPrice, condition, repairPrice, plusSeats, seatsPrice, shieldPrice;
    bool refuel, repair, seats, shield;
  };
  // Extra seats are a tenth of the catalogue seats, rounded down, at 2500 each: 75 gives 7 for
  // 17500, and 9 gives 0 for 0. The shield costs its step times id + 1, so bus 3 pays 4000 at a
  // step of 1000. A single missing litre at 0.4 truncates to a price of 0 and cannot be bought.
  // Above the catalogue, 310 of 300 litres would come to -15, but the price stays 0.
  const std::vector<Case> cases = {
      {"fill120of300", {120.6f, 300, 1.5f, 100, 45, 45, false, 1, 1000, 50}, 120, 300, 270, 100, 0, 4, 10000, 2000,
       true, false, true, true},
      {"fillTruncatesToZero", {299, 300, 0.4f, 100, 45, 45, false, 1, 1000, 50}, 299, 300, 0, 100, 0, 4, 10000, 2000,
       false, false, true, true},
      {"condition37.9", {300, 300, 1.5f, 37.9f, 45, 45, false, 1, 1000, 50}, 300, 300, 0, 37, 3150, 4, 10000, 2000,
       false, true, true, true},
      {"condition99.9", {300, 300, 1.5f, 99.9f, 45, 45, false, 1, 1000, 50}, 300, 300, 0, 99, 50, 4, 10000, 2000,
       false, true, true, true},
      {"seatsBoughtShieldFitted", {300, 300, 1.5f, 100, 45, 49, true, 1, 1000, 50}, 300, 300, 0, 100, 0, 4, 10000, 2000,
       false, false, false, false},
      {"fewerThanTenSeats", {300, 300, 1.5f, 100, 9, 9, false, 0, 1000, 50}, 300, 300, 0, 100, 0, 0, 0, 1000, false,
       false, true, true},
      {"shieldOfBus3", {420, 420, 12.5f, 100, 75, 75, false, 3, 1000, 40}, 420, 420, 0, 100, 0, 7, 17500, 4000,
       false, false, true, true},
      // the catalogue's limits with the tuned prices (12.5 per litre, repair 40, shield 5000)
      {"smallestBusEmptyWrecked", {0, 240, 12.5f, 0, 30, 30, false, 0, 5000, 40}, 0, 240, 3000, 0, 4000, 3, 7500,
       5000, true, true, true, true},
      {"largestBusEmptyWrecked", {0, 500, 12.5f, 0, 90, 90, false, 4, 5000, 40}, 0, 500, 6250, 0, 4000, 9, 22500,
       25000, true, true, true, true},
      // an edited save above the catalogue sells nothing rather than paying the company
      {"aboveTheCatalogue", {310, 300, 1.5f, 120, 45, 45, false, 1, 1000, 50}, 310, 300, 0, 100, 0, 4, 10000, 2000,
       false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GarageServices s = PriceGarageServices(c.in);
    EXPECT_EQ(s.fill, c.fill);
    EXPECT_EQ(s.capacity, c.capacity);
    EXPECT_EQ(s.fuelPrice, c.fuelPrice);
    EXPECT_EQ(s.condition, c.condition);
    EXPECT_EQ(s.repairPrice, c.repairPrice);
    EXPECT_EQ(s.plusSeats, c.plusSeats);
    EXPECT_EQ(s.seatsPrice, c.seatsPrice);
    EXPECT_EQ(s.shieldPrice, c.shieldPrice);
    EXPECT_EQ(s.canRefuel, c.refuel);
    EXPECT_EQ(s.canRepair, c.repair);
    EXPECT_EQ(s.canBuySeats, c.seats);
    EXPECT_EQ(s.canBuyShield, c.shield);
  }
  // The result is the first price minus the second and keeps its sign: 20000 against 40000 gives
  // -20000.
  EXPECT_EQ(BusPriceDifference(20000, 20000), 0);
  EXPECT_EQ(BusPriceDifference(20000, 40000), -20000);
  EXPECT_EQ(BusPriceDifference(350000, 20000), 330000);
}

TEST(MarketingRules, CostsGainsAndOffers) {
  struct Row { int n, cost, lo, hi; };
  // The rows are linear in n: cost 1000 + 2500n, lowest gain 1 + 3n, highest gain 3 + 6n. For n =
  // 2 that is 6000, 7 and 15.
  for (Row r : {Row{0, 1000, 1, 3}, Row{1, 3500, 4, 9}, Row{2, 6000, 7, 15}, Row{3, 8500, 10, 21}}) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(MarketingCost(r.n), r.cost);
    EXPECT_EQ(MarketingMinGain(r.n), r.lo);
    EXPECT_EQ(MarketingMaxGain(r.n), r.hi);
  }
  struct Offer { float s; int money, n; MarketingOffer offer; };
  // The rows fix the order of the tests. Full satisfaction comes first, so 100 with no money is
  // still satisfactionFull. Money comes next, so 95 with 3499 against a cost of 3500 is
  // notEnoughMoney and not askSatisfactionGood. Money equal to the cost is enough. Satisfaction is
  // not rounded: 89.9 stays below the 90 limit and 99.9 is not full.
  for (Offer o : {Offer{89, 5000, 0, MarketingOffer::ask}, Offer{89.9f, 5000, 0, MarketingOffer::ask},
                  Offer{90, 5000, 0, MarketingOffer::askSatisfactionGood},
                  Offer{99.9f, 5000, 0, MarketingOffer::askSatisfactionGood},
                  Offer{100, 5000, 0, MarketingOffer::satisfactionFull},
                  Offer{100, 0, 0, MarketingOffer::satisfactionFull},
                  Offer{50, 999, 0, MarketingOffer::notEnoughMoney}, Offer{50, 1000, 0, MarketingOffer::ask},
                  Offer{95, 3499, 1, MarketingOffer::notEnoughMoney}}) {
    SCOPED_TRACE(::testing::Message() << o.s << " " << o.money << " " << o.n);
    EXPECT_EQ(OfferMarketing(o.s, o.money, o.n), o.offer);
  }
}

class MarketingDraws : public RulesTest {};

TEST_F(MarketingDraws, GainIsClampedButReportedAsDrawn) {
  // The queued 3 becomes the drawn gain: 99 + 3 is capped at 100, while the result still reports
  // 3.
  vx::Random::QueueInts({3});
  const MarketingResult r = BuyMarketing(0, 99, rng);
  EXPECT_EQ(r.cost, 1000);
  EXPECT_EQ(r.gain, 3);
  EXPECT_FLOAT_EQ(r.satisfaction, 100);
  // both ends of each range come up, nothing outside
  for (int n : {0, 1, 2, 3}) {
    // The set is ordered, so its first and last elements are the smallest and largest gains seen,
    // and its size shows that no value between them is missing. The widest range, 10 to 21, has 12
    // values, so 2000 draws miss one with negligible probability.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(BuyMarketing(n, 10, rng).gain);
    EXPECT_EQ(*seen.begin(), MarketingMinGain(n)) << n;
    EXPECT_EQ(*seen.rbegin(), MarketingMaxGain(n)) << n;
    EXPECT_EQ(seen.size(), static_cast<size_t>(MarketingMaxGain(n) - MarketingMinGain(n) + 1)) << n;
  }
}

class NewsDraws : public RulesTest {};

TEST_F(NewsDraws, WhetherAndWhere) {
  // The 5 is queued as a marker: the Range call below still receives it, which shows that
  // DrawMakeNews(true) took nothing from the generator.
  vx::Random::QueueInts({5});
  EXPECT_TRUE(DrawMakeNews(true, rng));
  EXPECT_EQ(vx::Random::Range(0, 10), 5);  // no stored event: no draw
  // With false the answer depends on a draw: 2 makes news, 1 does not.
  vx::Random::QueueInts({2, 1});
  EXPECT_TRUE(DrawMakeNews(false, rng));
  EXPECT_FALSE(DrawMakeNews(false, rng));

  // The first number of each stored event is its planet. Planets 3 and 5 drop out, the rest keep
  // their order, and a list made up of just those two comes back empty.
  const std::vector<NewsEventType> stored = {{3, 1, 0, 1, 0, 0}, {5, 4, 9, 9, 6, 2}};
  EXPECT_EQ(NewsCandidates({1, 2, 3, 4, 5, 6}, stored), (std::vector<int>{1, 2, 4, 6}));
  EXPECT_TRUE(NewsCandidates({3, 5}, stored).empty());

  // planet pick, news type 8, then its four conditions: stored as type 4
  vx::Random::QueueInts({2, 8, 12, 9, 7, 5});
  // The first queued number is an index into the list, not a planet id: 2 picks the third entry,
  // planet 4. The draws must keep this order, because a swapped or additional one would move each
  // later number into the wrong field.
  const NewsDraw d = DrawNewsEvent({1, 2, 4, 6}, rng);
  EXPECT_EQ(d.planetId, 4);
  EXPECT_EQ(d.newsType, 8);
  EXPECT_EQ(d.storedType, 4);
  EXPECT_EQ(d.unemployment, 12);
  EXPECT_EQ(d.crime, 9);
  EXPECT_EQ(d.policePresence, 7);
  EXPECT_EQ(d.conflict, 5);
}

TEST_F(NewsDraws, ConditionsStayInTheTable) {
  // per news type: [lo, hi] of unemployment, crime, police presence, conflict (upper ends included)
  const int table[kNewsTypes][4][2] = {
      {{0, 1}, {1, 1}, {0, 1}, {0, 0}},  {{2, 3}, {2, 3}, {2, 2}, {9, 9}},  {{0, 3}, {2, 2}, {2, 3}, {0, 0}},
      {{7, 17}, {8, 9}, {5, 9}, {1, 3}}, {{0, 2}, {1, 2}, {0, 2}, {0, 1}},  {{0, 4}, {0, 2}, {0, 3}, {0, 1}},
      {{0, 0}, {0, 0}, {0, 1}, {0, 0}},  {{8, 17}, {9, 9}, {5, 9}, {3, 6}},
  };
  std::set<int> types, planets;
  // Uses real draws instead of queued ones; 3000 of them should bring up each of the eight types
  // and three planets, which the sets check after the loop.
  for (int i = 0; i < 3000; ++i) {
    const NewsDraw d = DrawNewsEvent({10, 20, 30}, rng);
    // These are assertions because the type indexes the table below: a 0 would read before its
    // first row.
    ASSERT_GE(d.newsType, 1);
    ASSERT_LE(d.newsType, kNewsTypes);
    types.insert(d.newsType);
    planets.insert(d.planetId);
    EXPECT_EQ(d.storedType, d.newsType == 8 ? 4 : d.newsType);
    // The row follows the drawn type, not the stored one. Type 8 is stored as 4 but has its own
    // ranges: its conflict may reach 6, where the row of type 4 ends at 3.
    const auto& r = table[d.newsType - 1];
    // Same order as the table's columns, so k names the condition in a failure message. Where both
    // ends of a range are equal, the condition is fixed, such as the conflict of 9 for type 2.
    const int values[4] = {d.unemployment, d.crime, d.policePresence, d.conflict};
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(values[k], r[k][0]) << d.newsType << "/" << k;
      EXPECT_LE(values[k], r[k][1]) << d.newsType << "/" << k;
    }
  }
  EXPECT_EQ(types.size(), 8u);
  EXPECT_EQ(planets, (std::set<int>{10, 20, 30}));
}

}  // namespace
}  // namespace game::rules::test
