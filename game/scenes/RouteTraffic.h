// RouteTraffic: the traffic of the route scenes — the navmesh of the street, the car templates
// (nine types, each for both directions and as a parked car), the spawner riding ahead of the
// bus, the spawn points along the road and the scenery that clears itself away.
#pragma once

#include "game/scenes/RouteLook.h"

namespace game {

// Traffic density per route look: 1 asteroid highway, 2 nebula canyon, 3 orbital city ring.
int TrafficIntensityFor(int routeType);
inline constexpr int kCarTypeCount = 9;
inline constexpr float kTrafficLaneZ = -3;  // the bus's direction; oncoming 6 further along z

// Adds the traffic to the route world being built (after BuildRouteWorld).
void BuildRouteTraffic(int routeType, const RouteWorld& world);
// The car templates: "Car<N>", "Car<N>Opposit" (placed by the spawner, turned as it turns them)
// and "ParkedCar<N>" (dropped unrotated by spawn points). Registered once.
void RegisterTrafficPrefabs();

}  // namespace game
