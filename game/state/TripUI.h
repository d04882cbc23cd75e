// TripUI: what the trip monitor measures on the route: distance still to go and time used.
#pragma once

namespace game {

struct TripUI {
  int distance = 0;  // lightminutes still to go
  int tripTime = 0;  // hours used so far

  template <class V> void VisitFields(V&& v) {
    v("distance", distance);
    v("tripTime", tripTime);
  }
};

}  // namespace game
