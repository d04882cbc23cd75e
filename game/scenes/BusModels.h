// BusModels: the low-poly models of the five catalogue buses (data/buses.json "BusModel0".."4"),
// built from MeshBuilder primitives. The intro, the title screen, the garage and the route all
// show the same models. A model's nose points along +x, its wheels stand on y = 0.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

inline constexpr int kBusModelCount = 5;

// Adds a child "BusModel<busType>" with the model to `parent` and answers it; a busType outside
// 0..4 gets the nearest model.
vx::GameObject* BuildBusModel(int busType, vx::GameObject& parent);

}  // namespace game
