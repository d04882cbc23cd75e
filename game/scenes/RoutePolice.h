// RoutePolice: the law on the route scenes — a police post with its police car and triggers,
// the speed-limit zones with their signs and cameras, the rocket template, and the photo card
// of the HUD (on a canvas of its own, built in its own source file for the UI colour type).
#pragma once

#include "game/scenes/RouteLook.h"

namespace game {

inline constexpr const char* kPolicePostName = "PolicePost";
inline constexpr const char* kSpeedZonesName = "SpeedZones";
inline constexpr const char* kRocketPrefab = "PoliceRocket";
inline constexpr const char* kPhotoTextureName = "BlitzerPhoto";

// One speed-limit zone as authored: where its sign stands, its posted limit and its fee.
struct SpeedZone {
  float x = 0;  // the sign; the camera stands kCameraAfterSign further on
  int limit = 0;
  int fee = 0;
};
inline constexpr float kCameraAfterSign = 90;

// Adds the police post, the speed zones and the photo card to the route world being built.
void BuildRoutePolice(int routeType, const RouteWorld& world);
// The zones of a route look, in driving order.
std::vector<SpeedZone> SpeedZonesFor(int routeType);
// Where the police post stands: between two obstacle rows near the end of the last sector.
float PolicePostX(const RouteWorld& world);
// The rocket template (registered once).
void RegisterPolicePrefabs();
// The photo card: a canvas of its own with the object tagged "polaroid".
void BuildPhotoCard();

}  // namespace game
