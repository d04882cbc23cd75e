// The fare per passenger a planet asks: the type's price level, the planet's unemployment, the
// trip's distance and the passengers' satisfaction, in single precision in a fixed order.
#pragma once

#include "engine/core/Random.h"

namespace game::rules {

// The fare's factors as the rule multiplies them, so a breakdown shows the rule's own numbers:
// fare = trunc(spread × priceLevel × demand / 100 × distance) / 100 × satisfaction.
struct FareParts {
  float spread = 1;      // the drawn spread, 0.9 to 1.1
  int priceLevel = 0;    // the passenger type's
  int demand = 0;        // 20 − unemployment
  int distance = 0;      // lm
  int hundreds = 0;      // trunc(spread × priceLevel × demand / 100 × distance) / 100
  int satisfaction = 0;  // whole percent
  int fare = 0;          // hundreds × satisfaction
  bool operator==(const FareParts&) const = default;
};

FareParts FareBreakdown(float r, int priceLevel, int unemployment, int distance, float satisfaction);

// r is the drawn spread (0.9 to 1.1). Satisfaction 100 gives multiples of 100; unemployment 20
// or more gives fares of 0 or less.
int Fare(float r, int priceLevel, int unemployment, int distance, float satisfaction);

// Draws the spread, then Fare.
int DrawFare(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction);
FareParts DrawFareParts(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction);

}  // namespace game::rules
