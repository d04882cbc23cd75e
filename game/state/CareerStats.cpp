// CareerStats: one settled trip added to the record; sums saturate instead of wrapping.
#include "game/state/CareerStats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {
// Sums in 64 bits, where two ints cannot overflow, then clamps: 2147483647 + 1 stays 2147483647.
int Add(int a, int b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void CareerStats::SettleTrip(int trip, int result, bool onTime, int distanceDriven, int fines) {
  // Route types count from 1, so type 3 lands in slot 2; with 0 pending the trip is settled
  // without a route.
  if (pendingRoute >= 1 && pendingRoute <= kRouteTypes) ++tripsPerRoute[static_cast<std::size_t>(pendingRoute - 1)];
  pendingRoute = 0;
  ++settledTrips;
  if (onTime) ++onTimeTrips;
  resultSum = Add(resultSum, result);
  // A first result of -50 must still beat the initial bestResult of 0, hence the bestTrip test; a
  // tie keeps the earlier trip.
  if (bestTrip == 0 || result > bestResult) {
    bestResult = result;
    bestTrip = trip;
  }
  distance = Add(distance, std::max(distanceDriven, 0));
  finesPaid = Add(finesPaid, std::max(fines, 0));
}

}  // namespace game
