// RouteScenery: the living scenery of the route scenes — launch pads beside the road, blinking
// beacons, radar dishes turning with the bus, balloons drifting up, roots that grow and wither
// as the bus comes by, a gate that whooshes, and the bus's exhaust bubbles.
#pragma once

#include "game/scenes/RouteLook.h"

namespace game {

// Adds the scenery to the route world being built (after BuildRouteWorld).
void BuildRouteScenery(int routeType, const RouteWorld& world);

}  // namespace game
