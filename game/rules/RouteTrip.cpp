/*
 * Picks the shield, fuel and condition a trip starts with and the values to store when it ends.
 * After a rental, EndTrip returns the ownerBus figures it is given in place of the trip's tank and
 * state, so the rental's wear stays off the own bus.
 */
#include "game/rules/RouteTrip.h"

namespace game::rules {

TripStart StartTrip(bool ownShield, bool rentPremiumBus1, bool rentPremiumBus2, float ownTank, float ownState,
                    float rental1Tank, float rental2Tank) {
  TripStart s;
  s.shieldState = ownShield ? 100 : -100;
  s.tank = ownTank;
  s.state = ownState;
  if (rentPremiumBus1 || rentPremiumBus2) {
    s.rental = true;
    s.shieldState = 100;
    if (rentPremiumBus1) s.tank = rental1Tank;
    if (rentPremiumBus2) s.tank = rental2Tank;
    s.state = 100;
  }
  return s;
}

TripEnd EndTrip(int targetPlanetId, int trips, bool rental, float tank, float state, float ownerBusFuel,
                float ownerBusDamage) {
  return {targetPlanetId, trips + 1, true, rental ? ownerBusFuel : tank, rental ? ownerBusDamage : state};
}

}  // namespace game::rules
