// FareExplain: the "why this fare" lines — a fare's and the taxes' parts as the rules returned
// them, written out for the planet panel and the booking rows. Nothing is computed here.
#pragma once

#include <string>

#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerOffers.h"
#include "game/rules/TripPricing.h"

namespace game {

class FareExplain {
 public:
  // "0.97 × 10 × 15 (20 – unempl.) / 100 × 250 lm = 3 · × 100 % satisf. = 300 · × 2 news = 600"
  static std::string Fare(const rules::FareWhy& why);
  // One short line for the planet panel: "0.97×10×15/100×250=3 ×100%=300 ×2 news=600"; the legend
  // line (text "why_legend") names the factors.
  static std::string ShortFare(const rules::FareWhy& why);
  // "12 % = 5 unempl. + 2 crime/4 + 1 conflict/2 + 5"
  static std::string TaxRate(const rules::TaxRateParts& parts);
  // "3050 – 200 untaxed = 28 × 100 · × 12 % = 336"
  static std::string TaxCost(const rules::TaxCostParts& parts);
  static std::string Spread(float spread);  // two decimals, the language's decimal mark
};

}  // namespace game
