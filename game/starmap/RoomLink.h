// RoomLink: the control room's controller as the star map sees it. The controller lives in the
// library above the star map and plugs the hooks in when it wakes; until one has, and once the
// controller is gone, there is no room and the star map's components skip what needs one.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PlanetPicture.h"

namespace game {

class Controlroom;
class ControlRoomMainUI;
class MapPlanet;
class MapStreet;

struct RoomLink {
  // The controller's own fields, valid while the controller lives (read them at once).
  vx::Ref<MapPlanet>& location;
  vx::Ref<MapPlanet>& target;
  vx::Ref<MapStreet>& currentMapStreet;
  const std::vector<PlanetPicture>& planetImages;
  vx::Ref<Controlroom> room;

  void SetRoom(int window) const;  // the room's window manager opens `window`

  static constexpr int kPassengersWindow = 3;  // the booking window's slot among the room's windows

  struct Hooks {
    vx::Ref<Controlroom> (*find)();                                   // the scene's controller
    std::optional<RoomLink> (*of)(const vx::Ref<Controlroom>& room);  // its fields; none once gone
    void (*setRoom)(const vx::Ref<Controlroom>& room, int window);
    void (*overviewText)(const vx::Ref<ControlRoomMainUI>& ui);       // refreshes the overview
  };
  static void Plug(const Hooks& hooks);

  static vx::Ref<Controlroom> FindController();
  static std::optional<RoomLink> Of(const vx::Ref<Controlroom>& room);
  static std::optional<RoomLink> Find() { return Of(FindController()); }
  static void OverviewText(const vx::Ref<ControlRoomMainUI>& ui);
};

}  // namespace game
