// The settlement's golden table: bonus or penalty, result, credit costs in whole hundreds with the
// division first, and the express line the accounts show.
#include <ostream>

#include "game/rules/CreditInterest.h"
#include "game/rules/TripSettlement.h"
#include "tests/game/rules/RulesFixture.h"

namespace game::rules::test {
namespace {

using Express = Settlement::ExpressLine;

struct SettleCase {
  const char* name;
  SettlementInput in;  // fares, taxes, surcharge, special costs, rent, penalty, credit percent
  int revenue, creditCosts, result;
  Express line;
  int lineAmount;
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class SettlementTable : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettlementTable, Settles) {
  const SettleCase& c = GetParam();
  const Settlement s = SettleTrip(c.in);
  EXPECT_EQ(s.revenue, c.revenue);
  EXPECT_EQ(s.creditCosts, c.creditCosts);
  EXPECT_EQ(s.result, c.result);
  EXPECT_EQ(s.result, s.revenue - s.creditCosts);
  EXPECT_EQ(s.profit, c.result >= 1);
  EXPECT_EQ(s.expressLine, c.line);
  EXPECT_EQ(s.expressAmount, c.lineAmount);
}

INSTANTIATE_TEST_SUITE_P(
    Golden, SettlementTable,
    ::testing::Values(
        SettleCase{"plainTwoCredits", {5000, 500, 0, 300, 0, 0, 40}, 4200, 1680, 2520, Express::none, 0},
        SettleCase{"expressOnTime", {5000, 500, 400, 300, 0, 0, 40}, 4600, 1840, 2760, Express::surcharge, 400},
        // late: the events set the penalty to twice the surcharge; no surcharge is paid
        SettleCase{"expressLate", {5000, 500, 400, 300, 0, 800, 40}, 3400, 1360, 2040, Express::penalty, 800},
        SettleCase{"wreckNoCreditCost", {1000, 100, 0, 8000, 0, 0, 80}, -7100, 0, -7100, Express::none, 0},
        SettleCase{"oneCreditSmall", {199, 0, 0, 0, 0, 0, 20}, 199, 20, 179, Express::none, 0},
        SettleCase{"negativeChargedAsZero", {0, 150, 0, 0, 0, 0, 20}, -150, 0, -150, Express::none, 0},
        SettleCase{"rentalPrice", {3000, 300, 0, 0, 2000, 0, 0}, 700, 0, 700, Express::none, 0},
        // speed-camera fines arrive in the special costs
        SettleCase{"fines", {1000, 100, 0, 150, 0, 0, 0}, 750, 0, 750, Express::none, 0},
        // four credits: 80 × (299 / 100) = 160, not 80 × 299 / 100 = 239
        SettleCase{"divisionFirst", {299, 0, 0, 0, 0, 0, 80}, 299, 160, 139, Express::none, 0},
        SettleCase{"truncTowardZero", {0, 199, 0, 0, 0, 0, 80}, -199, 0, -199, Express::none, 0},
        SettleCase{"resultOneIsProfit", {1, 0, 0, 0, 0, 0, 0}, 1, 0, 1, Express::none, 0},
        SettleCase{"resultZeroIsNot", {100, 100, 0, 0, 0, 0, 20}, 0, 0, 0, Express::none, 0},
        // a negative surcharge pays nothing and shows no line
        SettleCase{"negativeSurcharge", {1000, 0, -50, 0, 0, 0, 0}, 1000, 0, 1000, Express::none, 0},
        SettleCase{"everything", {8000, 800, 500, 1200, 1500, 1000, 60}, 3500, 2100, 1400, Express::penalty, 1000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CreditInterest, AmountsAndCosts) {
  // the tuned credits: 40000 falling by 10000
  for (int nr : {0, 1, 2, 3}) EXPECT_EQ(CreditAmount(40000, 10000, nr), 40000 - 10000 * nr);
  struct Case { int percent, revenue, costs; };
  for (Case c : {Case{0, 5000, 0}, Case{20, 99, 0}, Case{20, 100, 20}, Case{20, 199, 20}, Case{80, 4200, 3360},
                 Case{20, -100, 0}, Case{80, -99, 0}, Case{40, 4200, 1680}}) {
    SCOPED_TRACE(::testing::Message() << c.percent << "% of " << c.revenue);
    EXPECT_EQ(CreditCosts(c.percent, c.revenue), c.costs);
  }
}

}  // namespace
}  // namespace game::rules::test
