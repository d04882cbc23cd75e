// RouteLook: the 3D world of the three route scenes — street sectors, obstacles, lights,
// planets, the destination gate, the driven Swing with its camera and the galaxy machine —
// in one of three looks. Kept apart from the HUD because the renderer's colour type and the
// UI's colour type cannot meet in one source file.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

inline constexpr int kRouteSectorCount = 11;
inline constexpr float kRouteSectorLength = 667.6f;  // 50 lightminutes
inline constexpr float kRouteHalfWidth = 30;         // the street between its walls
// Obstacle rows: laid out for each trip from its seed, across the sectors it drives. Each row
// leaves one clear lane that the bus (6.5 wide) fits; the rest of the row is filled so that no
// other gap lets it through. Rows come closer and lanes narrower towards the destination.
inline constexpr float kFirstRowX = 140;  // from the trip's start: every start is clear
inline constexpr float kLastRowGap = 120;  // the destination gate stands clear
inline constexpr float kBusWidth = 6.5f;

// The authored layout values (data/tuning.json, "route"); at the start of the trip and at its end.
struct RowTuning {
  float spacingStart = 170, spacingEnd = 130;    // along the road, from one row to the next
  float laneStart = 20, laneEnd = 14;            // the clear lane's width
  float shiftMin = 17, shiftMax = 29;            // how far a lane sits across from the one before
};

struct ObstacleRow {
  float x = 0;          // world x of the row's front
  float laneZ = 0;      // centre of its clear lane
  float laneWidth = 0;
  bool operator==(const ObstacleRow&) const = default;
};

// The rows of a trip that starts at sector `firstSector` and ends at sector 10, drawn from
// `seed`: the same seed lays the same rows.
std::vector<ObstacleRow> LayObstacleRows(uint32_t seed, int firstSector, const RowTuning& tuning);

// What the HUD builder wires to: the driven body (with Bus), the destination point.
struct RouteWorld {
  vx::GameObject* swing = nullptr;
  vx::GameObject* target = nullptr;
  std::vector<float> rowX;  // world x of every obstacle row, in order (traffic parks between them)
};

// Builds the world of "Route_<routeType>" (1, 2 or 3) in the scene being built.
RouteWorld BuildRouteWorld(int routeType);
// The bus and planet templates the route instantiates (registered once).
void RegisterRoutePrefabs();

}  // namespace game
