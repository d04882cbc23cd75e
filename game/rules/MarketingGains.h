// Marketing actions: action n costs 1000 + 2500 n and raises satisfaction by a whole number from
// 1 + 3 n to 3 + 6 n (both included); satisfaction stays within 0 to 100.
#pragma once

#include "engine/core/Random.h"

namespace game::rules {

int MarketingCost(int n);
int MarketingMinGain(int n);
int MarketingMaxGain(int n);

enum class MarketingOffer { ask, askSatisfactionGood, satisfactionFull, notEnoughMoney };
MarketingOffer OfferMarketing(float satisfaction, int money, int n);

struct MarketingResult {
  int cost = 0;
  int gain = 0;            // as drawn (reported even where the clamp takes less)
  float satisfaction = 0;  // after the gain, clamped
};
MarketingResult BuyMarketing(int n, float satisfaction, vx::Random& rng);

}  // namespace game::rules
