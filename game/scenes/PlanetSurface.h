// PlanetSurface: the small marks drawn on a star-map planet disc so each planet type reads at a
// glance by its pattern, not by its colour alone (city lights, gas bands, craters, lava veins…).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace game::ui {

// Adds the marks of planet type `type` as children of `disc` (a round image of `diameter`
// canvas units), in the type's accent colour. The marks let the pointer through.
void AddPlanetSurface(vx::GameObject* disc, int type, vx::Color accent, float diameter);

}  // namespace game::ui
