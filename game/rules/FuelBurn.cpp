/*
 * Turns speed, throttle and distance closed into fuel burnt, and raw readings into the whole
 * numbers the monitor shows.
 */
#include "game/rules/FuelBurn.h"

namespace game::rules {

float ConsumptionFactor(float speed, float power) {
  float f = speed / 80;
  // Speed 80 at full throttle gives 0.5 + 1 = 1.5.
  if (power > 0.5f) f = power * 0.5f + speed / 80;
  return f;
}

FuelBurn BurnFuel(float tank, float consFact, float travelled, int fuelCost) {
  FuelBurn out;
  out.tank = tank - consFact * travelled * static_cast<float>(fuelCost) / 100;
  // The negated test also treats a NaN tank as empty.
  if (!(out.tank > 0)) {
    out.tank = 0;
    out.empty = true;
  }
  return out;
}

int TargetTime(int surcharge, int normalTravelTime, int expressTravelTime) {
  return surcharge > 0 ? expressTravelTime : normalTravelTime;
}

int WholeLightminutes(float worldDistance) { return static_cast<int>(worldDistance / kWorldUnitsPerLightminute); }

int WholeHours(float seconds) { return static_cast<int>(seconds / kSecondsPerHour); }

}  // namespace game::rules
