// RouteScenes: the three route scenes "Route_1", "Route_2" and "Route_3" — the 3D world of
// RouteLook plus the driving HUD (gauges, message line, police sign, fines, flashes and the
// on-screen steering buttons and thrust lever), wired to the trip monitor and the bus.
#pragma once

#include "engine/core/SceneManager.h"

namespace game {

// Registers the three scenes and the templates they instantiate.
void RegisterRouteScenes();
void BuildRouteScene(vx::SceneBuild& b, int routeType);

}  // namespace game
