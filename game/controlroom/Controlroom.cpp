// Controlroom: the order at opening matters — the trip's destination becomes the company's
// planet and is saved before the location is set and the planet marked visited.
#include "game/controlroom/Controlroom.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/WindowManager.h"
#include "game/services/SoundManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/RoomLink.h"
#include "game/state/Global.h"

namespace game {

// Opening the room runs in two stages: Start settles which planet the company stands on and marks
// it on the map, then a delayed SetWindows shows the open window and fills the main text. Awake
// gives RoomLink a set of lambdas through which the room can be found, read, switched to another
// window or have its overview refreshed. Those requests carry the window as a plain int, so this
// check ties the two passenger window numbers together at build time.
static_assert(RoomLink::kPassengersWindow == WindowManager::kPassengers);

void Controlroom::Awake() {
  RoomLink::Plug({
      [] { return vx::Ref<Controlroom>(vx::FindObjectOfType<Controlroom>(true)); },
      [](const vx::Ref<Controlroom>& ref) -> std::optional<RoomLink> {
        Controlroom* room = ref.Get();
        if (!room) return std::nullopt;
        return RoomLink{room->location, room->target, room->currentMapStreet, room->planetImages, ref};
      },
      [](const vx::Ref<Controlroom>& ref, int slot) {
        if (Controlroom* room = ref.Get())
          if (WindowManager* w = room->window.Get()) w->SetRoom(slot);
      },
      [](const vx::Ref<ControlRoomMainUI>& ref) {
        if (ControlRoomMainUI* ui = ref.Get()) ui->OverviewText();
      },
  });
}

void Controlroom::Start() {
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("ControlRoom");
  Global* g = Global::inst.Get();
  if (!g) return;
  int id = g->planetNumber;
  // Beaming replaces the trip's destination, so the block below handles it like any other arrival.
  if (g->isBeamed) g->currentTrip.targetPlanetId = g->beamPlanet;
  // With planetNumber 3 and target 7, the company moves to 7 and the game is saved; with target -1
  // it stays on 3 and this block saves nothing.
  if (g->currentTrip.targetPlanetId != -1) {
    g->planetNumber = g->currentTrip.targetPlanetId;
    g->SaveCurrentGame();
    id = g->currentTrip.targetPlanetId;
  }
  vx::Log::Debug("PlanetID: ", id);
  SetCurrentLocation(id);
  g->AddVisitedPlanet(id);
}

void Controlroom::OnDestroy() {
  if (SoundManager* s = SoundManager::instance.Get()) s->StopAllSounds();
}

void Controlroom::SetCurrentLocation(int id) {
  vx::Log::Debug("setLocation: ", id);
  for (size_t i = 0; i < map.size(); ++i) {
    MapPlanet* p = map[i].Get();
    if (!p) continue;
    // Ids are handed out by position across the whole list, which is why the loop goes on after
    // the match. An empty slot still uses up its number.
    p->id = static_cast<int>(i);
    vx::Log::Debug("Planet: ", i);
    if (static_cast<int>(i) == id) {
      p->SetToCurrentLocation();
      location = p;
    }
  }
  // Scheduled even when no planet matched, so the window and the text still appear with location
  // unset.
  Invoke(&Controlroom::SetWindows, kWindowDelay);
}

void Controlroom::SetWindows() {
  if (WindowManager* w = window.Get()) w->SetWindow();
  if (ControlRoomMainUI* ui = mainUI.Get()) ui->InitStartText();
}

}  // namespace game
