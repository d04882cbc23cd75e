#include "game/rules/PassengerFares.h"

namespace game::rules {

int Fare(float r, int priceLevel, int unemployment, int distance, float satisfaction) {
  const float level = static_cast<float>(priceLevel);
  const float x = ((r * level) * static_cast<float>(20 - unemployment)) / 100.0f * static_cast<float>(distance);
  return static_cast<int>(x) / 100 * static_cast<int>(satisfaction);
}

int DrawFare(vx::Random& rng, int priceLevel, int unemployment, int distance, float satisfaction) {
  return Fare(rng.Range(0.9f, 1.1f), priceLevel, unemployment, distance, satisfaction);
}

}  // namespace game::rules
