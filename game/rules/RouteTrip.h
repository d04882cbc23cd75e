// The start and the end of a trip on the route: the shield it starts with, the rental bus's tank
// and condition, and what the end of the trip writes back.
#pragma once

namespace game::rules {

struct TripStart {
  float shieldState = -100;
  bool rental = false;
  float tank = 0;   // the bus's fuel for this trip
  float state = 0;  // the bus's condition for this trip
};

// A rental bus comes with a full shield, its own tank (bus 2 wins) and condition 100.
TripStart StartTrip(bool ownShield, bool rentPremiumBus1, bool rentPremiumBus2, float ownTank, float ownState,
                    float rental1Tank, float rental2Tank);

struct TripEnd {
  int planetNumber = 0;  // the company stands at the destination, even after an early end
  int trips = 0;
  bool settle = true;  // the control room settles this trip
  float tank = 0;      // the own bus's fuel and condition (put back after a rental)
  float state = 0;
};

TripEnd EndTrip(int targetPlanetId, int trips, bool rental, float tank, float state, float ownerBusFuel,
                float ownerBusDamage);

}  // namespace game::rules
