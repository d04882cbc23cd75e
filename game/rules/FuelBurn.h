// Fuel on the route: the consumption factor from speed and throttle, and the litres burnt for
// the distance closed on the target between two readings.
#pragma once

namespace game::rules {

inline constexpr float kWorldUnitsPerLightminute = 13.352f;
inline constexpr float kSecondsPerHour = 6.676f;

// speed / 80; above half throttle the throttle adds half of itself.
float ConsumptionFactor(float speed, float power);

struct FuelBurn {
  float tank = 0;      // litres left, exactly 0 once not above 0
  bool empty = false;  // the tank ran dry with this reading
};

// tank − consFact × travelled × fuelCost / 100; travelled in lightminutes (negative when moving
// away from the target, which burns as well since the speed is then negative too).
FuelBurn BurnFuel(float tank, float consFact, float travelled, int fuelCost);

// The allowed travel time: the express time for an express trip.
int TargetTime(int surcharge, int normalTravelTime, int expressTravelTime);

// Whole lightminutes of a world distance and whole hours of seconds on the route.
int WholeLightminutes(float worldDistance);
int WholeHours(float seconds);

}  // namespace game::rules
