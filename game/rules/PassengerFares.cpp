/*
 * Computes a passenger fare from a spread, a price level and the planet's conditions. Fare,
 * DrawFareParts and DrawFare all end in FareBreakdown, so a breakdown on display and the fare
 * charged come from the same arithmetic.
 */
#include "game/rules/PassengerFares.h"

namespace game::rules {

FareParts FareBreakdown(float r, int priceLevel, int unemployment, int distance, float satisfaction) {
  FareParts p;
  p.spread = r;
  p.priceLevel = priceLevel;
  p.demand = 20 - unemployment;
  p.distance = distance;
  const float level = static_cast<float>(priceLevel);
  const float x = ((r * level) * static_cast<float>(p.demand)) / 100.0f * static_cast<float>(distance);
  // Cuts twice, first the fraction and then the part below 100. Spread 1, price level 50,
  // unemployment 5 and distance 40 give 300, so 3 hundreds; satisfaction 80 then makes the fare
  // 240.
  p.hundreds = static_cast<int>(x) / 100;
  p.satisfaction = static_cast<int>(satisfaction);
  p.fare = p.hundreds * p.satisfaction;
  return p;
}

int Fare(float r, int priceLevel, int unemployment, int distance, float satisfaction) {
  return FareBreakdown(r, priceLevel, unemployment, distance, satisfaction).fare;
}

FareParts DrawFareParts(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction) {
  return FareBreakdown(rng.Range(0.9f, 1.1f), priceLevel, unemployment, distance, satisfaction);
}

int DrawFare(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction) {
  return DrawFareParts(rng, priceLevel, unemployment, distance, satisfaction).fare;
}

}  // namespace game::rules
