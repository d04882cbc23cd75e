// CareerStats: the company's record over its career, kept in the save beside the ledger (a save
// without it starts at zero): trips per route type, punctuality, results, distance and fines.
#pragma once

#include <array>

namespace game {

struct CareerStats {
  static constexpr int kRouteTypes = 3;  // "Route_1" .. "Route_3"

  std::array<int, kRouteTypes> tripsPerRoute{};
  int settledTrips = 0;
  int onTimeTrips = 0;
  int resultSum = 0;    // saturating
  int bestResult = 0;   // of bestTrip
  int bestTrip = 0;     // the trip number of the best result; 0: none yet
  int distance = 0;     // lightminutes driven
  int finesPaid = 0;
  int pendingRoute = 0; // route type of the trip under way (1..3); 0: none

  bool operator==(const CareerStats&) const = default;
  bool empty() const { return *this == CareerStats{}; }

  // Called when a trip's route scene is chosen.
  void StartTrip(int routeType) { pendingRoute = routeType; }
  // Called when the trip is settled.
  void SettleTrip(int trip, int result, bool onTime, int distanceDriven, int fines);
  // Whole average result per settled trip (0 before the first).
  int AverageResult() const { return settledTrips > 0 ? resultSum / settledTrips : 0; }
  // Percent of settled trips on time (0 before the first).
  int OnTimePercent() const { return settledTrips > 0 ? onTimeTrips * 100 / settledTrips : 0; }

  template <class V> void VisitFields(V&& v) {
    v("tripsPerRoute", tripsPerRoute);
    v("settledTrips", settledTrips);
    v("onTimeTrips", onTimeTrips);
    v("resultSum", resultSum);
    v("bestResult", bestResult);
    v("bestTrip", bestTrip);
    v("distance", distance);
    v("finesPaid", finesPaid);
    v("pendingRoute", pendingRoute);
  }
};

}  // namespace game
