// Controlroom: the control room's controller. Puts the company on its planet when the scene
// opens and, a quarter second later, shows the open window and builds the main text.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/PlanetPicture.h"

namespace game {

class MapPlanet;
class MapStreet;
class WindowManager;
class ControlRoomMainUI;

class Controlroom : public vx::Component {
 public:
  vx::Ref<MapPlanet> location;          // the company's planet
  vx::Ref<MapPlanet> target;            // the chosen destination; empty until one is chosen
  vx::Ref<MapStreet> currentMapStreet;  // the route to the destination
  vx::Ref<WindowManager> window;
  vx::Ref<ControlRoomMainUI> mainUI;
  std::vector<vx::Ref<MapPlanet>> map;      // position = planet id
  std::vector<PlanetPicture> planetImages;  // by planet type

  static constexpr float kWindowDelay = 0.25f;  // seconds from opening to the main text

  void Awake() override;     // the star map reaches this controller through RoomLink
  void Start() override;     // sound, company planet and save, location, visited planet
  void OnDestroy() override; // every sound stops with the room
  void SetCurrentLocation(int id);  // an id outside the map leaves location unset
  void SetWindows();                // window.SetWindow(), then mainUI.InitStartText()
};

}  // namespace game
