// RouteHazards: the aliens of the route scenes — the alien template, and the alien zones: a
// spawn point at the road's edge with its own speed camera, a "die" strip along the far wall,
// and the two volumes that switch the spawn point on as the bus comes and off once it is past.
#pragma once

#include <vector>

#include "game/scenes/RouteLook.h"

namespace game {

inline constexpr const char* kHazardsName = "Hazards";
inline constexpr const char* kAlienPrefab = "Alien";

// One alien zone as authored: where the aliens cross, and the fine of its camera.
struct AlienZone {
  float x = 0;
  int fee = 0;
};
inline constexpr float kAlienSpawnZ = kRouteHalfWidth - 4;  // at the +z edge, inside the wall
inline constexpr float kAlienZoneAhead = 220;  // the spawn point wakes when the bus is this far off
inline constexpr float kAlienZoneBehind = 40;  // and sleeps again once the bus is this far past

// The alien template (registered once).
void RegisterAlienPrefab();
// Adds the alien template (once), Global.alien, and the alien zones of the route world being built.
void BuildRouteHazards(int routeType, const RouteWorld& world);
// The zones of a route look, in driving order, placed between the world's obstacle rows.
std::vector<AlienZone> AlienZonesFor(int routeType, const RouteWorld& world);

}  // namespace game
