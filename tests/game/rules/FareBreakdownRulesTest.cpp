// The breakdowns the "why this fare" lines show: each returns the rule's own result, and the
// offers drawn with a breakdown are the offers drawn without one, draw for draw.
#include <gtest/gtest.h>

#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerFares.h"
#include "game/rules/PassengerOffers.h"
#include "game/rules/TripPricing.h"

namespace game::rules {
namespace {

TEST(FareBreakdownRules, PartsMultiplyToTheFare) {
  for (float r : {0.9f, 0.97f, 1.0f, 1.03f, 1.1f})
    for (int level : {0, 3, 10, 40})
      for (int u = 0; u <= 22; u += 3)
        for (int d : {150, 250, 300, 400})
          for (float sat : {0.0f, 50.7f, 100.0f, 130.0f}) {
            const FareParts p = FareBreakdown(r, level, u, d, sat);
            ASSERT_EQ(p.fare, Fare(r, level, u, d, sat)) << r << " " << level << " " << u << " " << d << " " << sat;
            ASSERT_EQ(p.fare, p.hundreds * p.satisfaction);
            ASSERT_EQ(p.demand, 20 - u);
            ASSERT_EQ(p.distance, d);
          }
}

TEST(FareBreakdownRules, TaxPartsSumToTheRule) {
  for (int u = 0; u <= 20; ++u)
    for (int c = 0; c <= 10; ++c)
      for (int k = 0; k <= 12; ++k) {
        const TaxRateParts t = TaxRateBreakdown(u, c, k);
        ASSERT_EQ(t.rate, TaxRate(u, c, k));
        ASSERT_EQ(t.rate, t.unemployment + t.crime + t.conflict + t.base);
      }
  const std::vector<BookingRow> rows = {{4, 10, 130, true}, {6, 1, 999, true}, {7, 2, 101, false}, {7, 3, 50, true}};
  for (int revenue : {0, 99, 1300, 2449, 2450, 10001}) {
    const TaxCostParts t = TaxCostBreakdown(12, revenue, rows);
    EXPECT_EQ(t.cost, TaxCost(12, revenue, rows));
    EXPECT_EQ(t.untaxed, 999 + 150);
    EXPECT_EQ(t.taxable, revenue - t.untaxed);
    EXPECT_EQ(t.cost, t.rate * t.hundreds);
  }
}

// Every condition the table reads, the news flags and both bus sizes, many seeds: the offers and
// the draws are the same with and without the breakdown, and each entry explains its offer.
TEST(FareBreakdownRules, OfferBreakdownExplainsEveryOffer) {
  std::vector<int> levels;
  for (int i = 0; i < 15; ++i) levels.push_back(3 + (i * 7) % 12);
  int fallbacks = 0, redraws = 0, crime = 0, news = 0;
  for (int seed = 1; seed <= 12; ++seed)
    for (int u : {0, 4, 9, 19})
      for (int c : {0, 6, 10})
        for (int k : {0, 3, 6, 9, 11})
          for (int flags = 0; flags < 32; flags += 5) {
            OfferInput in;
            in.unemployment = u;
            in.crime = c;
            in.conflict = k;
            in.prison = flags & 1;
            in.difficult = flags & 2;
            in.extraMercanaryTransp = in.extraSoccerWorldcup = flags & 4;
            in.extraZooAnimals = in.extraTourism = flags & 8;
            in.seats = flags & 16 ? 80 : 30;
            in.distance = u >= 4 ? 150 : 400;  // near a hundred: some first draws give 0
            in.satisfaction = 100;
            in.priceLevels = levels;
            vx::Random::InitState(static_cast<uint32_t>(seed * 7919 + u * 31 + c * 7 + k));
            vx::Random rng;
            const std::vector<PassengerOffer> plain = DrawPassengerOffers(in, rng);
            const float after = vx::Random::Range(0.0f, 1.0f);
            vx::Random::InitState(static_cast<uint32_t>(seed * 7919 + u * 31 + c * 7 + k));
            std::vector<FareWhy> why;
            ASSERT_EQ(DrawPassengerOffers(in, rng, &why), plain);
            ASSERT_EQ(vx::Random::Range(0.0f, 1.0f), after);
            ASSERT_EQ(why.size(), plain.size());
            for (size_t i = 0; i < plain.size(); ++i) {
              const FareWhy& w = why[i];
              SCOPED_TRACE(::testing::Message() << "type " << plain[i].id);
              ASSERT_EQ(w.fare, plain[i].prize);
              ASSERT_EQ(w.fare, w.fallback ? kFallbackFare : w.factor * w.parts.fare);
              ASSERT_EQ(w.parts.fare, Fare(w.parts.spread, levels[static_cast<size_t>(plain[i].id)], u, in.distance,
                                           in.satisfaction));
              if (w.redrawn) ASSERT_EQ(w.factor, 1);
              fallbacks += w.fallback;
              redraws += w.redrawn;
              crime += w.source == FareWhy::Factor::crime;
              news += w.source == FareWhy::Factor::news;
            }
          }
  // the grid reaches every kind of explanation
  EXPECT_GT(fallbacks, 0);
  EXPECT_GT(redraws, 0);
  EXPECT_GT(crime, 0);
  EXPECT_GT(news, 0);
}

}  // namespace
}  // namespace game::rules
