// Trip: the trip being planned, driven and settled. Its passengers are the catalogue's own
// records (pointers into Global::passengerTypes), so membership is a test of identity.
#pragma once

#include <vector>

#include "game/state/PassengerType.h"

namespace game {

// The booked groups: catalogue records by identity. Stored and shown as the records, read back
// by their id from the catalogue.
struct PassengerList {
  std::vector<const PassengerType*> items;
  bool operator==(const PassengerList&) const = default;
};

struct Trip {
  bool isActive = false;      // kept for the record; the game never reads it
  int distance = 0;           // lightminutes
  int ticketRevenue = 0;
  int persons = 0;
  int taxes = 0;
  int surcharge = 0;          // above 0: an express trip
  int normalTravelTime = 0;   // hours
  int expressTravelTime = 0;
  int startFuel = 0;          // kept for the record; the game never reads it
  int endFuel = 0;
  int targetPlanetId = 0;     // -1 while nothing has been booked since the starting values
  int targetPlanetType = 0;
  float policePresence = 0;
  PassengerList passengers;

  template <class V> void VisitFields(V&& v) {
    v("isActive", isActive);
    v("distance", distance);
    v("ticketRevenue", ticketRevenue);
    v("persons", persons);
    v("taxes", taxes);
    v("surcharge", surcharge);
    v("normalTravelTime", normalTravelTime);
    v("expressTravelTime", expressTravelTime);
    v("startFuel", startFuel);
    v("endFuel", endFuel);
    v("targetPlanetId", targetPlanetId);
    v("targetPlanetType", targetPlanetType);
    v("policePresence", policePresence);
    v("passengers", passengers);
  }
};

}  // namespace game
