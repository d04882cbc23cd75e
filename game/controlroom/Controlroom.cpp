// Controlroom: the order at opening matters — the trip's destination becomes the company's
// planet and is saved before the location is set and the planet marked visited.
#include "game/controlroom/Controlroom.h"

#include "engine/core/Log.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/WindowManager.h"
#include "game/services/SoundManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/state/Global.h"

namespace game {

void Controlroom::Start() {
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("ControlRoom");
  Global* g = Global::inst.Get();
  if (!g) return;
  int id = g->planetNumber;
  if (g->isBeamed) g->currentTrip.targetPlanetId = g->beamPlanet;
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
    p->id = static_cast<int>(i);
    vx::Log::Debug("Planet: ", i);
    if (static_cast<int>(i) == id) {
      p->SetToCurrentLocation();
      location = p;
    }
  }
  Invoke(&Controlroom::SetWindows, kWindowDelay);
}

void Controlroom::SetWindows() {
  if (WindowManager* w = window.Get()) w->SetWindow();
  if (ControlRoomMainUI* ui = mainUI.Get()) ui->InitStartText();
}

}  // namespace game
