// The scene "ControlRoom": the 3D control room behind its UI — tab row, overview, star map,
// booking window and the confirmation dialog — and the prefabs its windows copy.
#pragma once

namespace game {

// Registers the scene "ControlRoom" and the prefabs "MapPlanetLabel", "InfoPanel",
// "PassengerPanel" and "Costpanel".
void RegisterControlRoomScene();

}  // namespace game
