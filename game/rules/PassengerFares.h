// The fare per passenger a planet asks: the type's price level, the planet's unemployment, the
// trip's distance and the passengers' satisfaction, in single precision in a fixed order.
#pragma once

#include "engine/core/Random.h"

namespace game::rules {

// r is the drawn spread (0.9 to 1.1). Satisfaction 100 gives multiples of 100; unemployment 20
// or more gives fares of 0 or less.
int Fare(float r, int priceLevel, int unemployment, int distance, float satisfaction);

// Draws the spread, then Fare.
int DrawFare(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction);

}  // namespace game::rules
