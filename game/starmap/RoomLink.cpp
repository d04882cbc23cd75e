/*
 * Forwards the star map's calls through one shared table of function pointers. Plug replaces the
 * table whole, so a pointer left null makes its lookup come back empty or its call do nothing.
 */
#include "game/starmap/RoomLink.h"

namespace game {

namespace {
RoomLink::Hooks hooks{};
}  // namespace

void RoomLink::Plug(const Hooks& h) { hooks = h; }

vx::Ref<Controlroom> RoomLink::FindController() { return hooks.find ? hooks.find() : vx::Ref<Controlroom>{}; }

std::optional<RoomLink> RoomLink::Of(const vx::Ref<Controlroom>& room) {
  return hooks.of ? hooks.of(room) : std::nullopt;
}

void RoomLink::SetRoom(int window) const {
  if (hooks.setRoom) hooks.setRoom(room, window);
}

void RoomLink::OverviewText(const vx::Ref<ControlRoomMainUI>& ui) {
  if (hooks.overviewText) hooks.overviewText(ui);
}

}  // namespace game
