/*
 * Prices a marketing action, decides which offer the player gets and draws the gain; the caller
 * applies the returned values.
 */
#include "game/rules/MarketingGains.h"

#include <algorithm>

namespace game::rules {

int MarketingCost(int n) { return 1000 + 2500 * n; }
int MarketingMinGain(int n) { return 1 + 3 * n; }
int MarketingMaxGain(int n) { return 3 + 6 * n; }

MarketingOffer OfferMarketing(float satisfaction, int money, int n) {
  const int cost = MarketingCost(n);
  if (satisfaction < 90 && money >= cost) return MarketingOffer::ask;
  if (satisfaction >= 90 && satisfaction < 100 && money >= cost) return MarketingOffer::askSatisfactionGood;
  if (satisfaction >= 100) return MarketingOffer::satisfactionFull;
  // Reached below full satisfaction when the money falls short.
  return MarketingOffer::notEnoughMoney;
}

MarketingResult BuyMarketing(int n, float satisfaction, vx::Random& rng) {
  MarketingResult r;
  r.cost = MarketingCost(n);
  // Action 1 draws 4 to 9; from satisfaction 97 a gain of 9 ends at 100 but is reported as 9.
  r.gain = rng.Range(MarketingMinGain(n), MarketingMaxGain(n) + 1);  // the upper end included
  r.satisfaction = std::clamp(satisfaction + static_cast<float>(r.gain), 0.0f, 100.0f);
  return r;
}

}  // namespace game::rules
