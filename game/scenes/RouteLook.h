// RouteLook: the 3D world of the three route scenes — street sectors, obstacles, lights,
// planets, the destination gate, the driven Swing with its camera and the galaxy machine —
// in one of three looks. Kept apart from the HUD because the renderer's colour type and the
// UI's colour type cannot meet in one source file.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

inline constexpr int kRouteSectorCount = 11;
inline constexpr float kRouteSectorLength = 667.6f;  // 50 lightminutes
inline constexpr float kRouteHalfWidth = 30;         // the street between its walls
// Obstacle rows: four per sector, each with one clear lane; the bus (6.5 wide) fits a lane
// with room to spare, and never the leftover gaps between obstacles.
inline constexpr int kRowsPerSector = 4;
inline constexpr float kFirstRowX = 140;  // from the sector's start: every start is clear
inline constexpr float kRowSpacing = 150;
inline constexpr float kLaneWidth = 20;

// What the HUD builder wires to: the driven body (with Bus), the destination point.
struct RouteWorld {
  vx::GameObject* swing = nullptr;
  vx::GameObject* target = nullptr;
};

// Builds the world of "Route_<routeType>" (1, 2 or 3) in the scene being built.
RouteWorld BuildRouteWorld(int routeType);
// The bus and planet templates the route instantiates (registered once).
void RegisterRoutePrefabs();

}  // namespace game
