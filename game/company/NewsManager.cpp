// NewsManager: a new event goes to a planet that no stored event names and that is not the
// company's own; its conditions are drawn per news type, and news type 8 is stored as type 4.
#include "game/company/NewsManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/controlroom/Controlroom.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/state/Global.h"

namespace game {
namespace {

Controlroom* Room() { return vx::FindObjectOfType<Controlroom>(true); }

std::string Headline(const std::string& prefix, const std::string& planet, const TextManager* t, int type) {
  std::string text = prefix + planet + "</b>\n";
  if (t) text += t->GetText("newspaper_" + std::to_string(type));
  return text;
}

}  // namespace

void NewsManager::Start() {
  tm = TextManager::instance.Get();
  name.clear();
  const std::string text = CreateNews();
  if (vx::Text* t = newsText.Get()) t->SetText(text);
}

void NewsManager::OnEnable() {
  if (!name.empty()) RefreshNewsText();
}

std::string NewsManager::CreateNews() {
  Global* g = Global::inst.Get();
  if (!g) return {};
  vx::Random rng;
  std::vector<int> candidates;
  if (rules::DrawMakeNews(g->newsEvents.empty(), rng)) {
    if (Controlroom* room = Room()) {
      const MapPlanet* here = room->location.Get();
      std::vector<int> planets;
      for (size_t i = 0; i < room->map.size(); ++i)
        if (const MapPlanet* p = room->map[i].Get(); p && p != here) planets.push_back(static_cast<int>(i));
      candidates = rules::NewsCandidates(planets, g->newsEvents);
    }
  }
  if (!candidates.empty()) {
    const rules::NewsDraw d = rules::DrawNewsEvent(candidates, rng);
    g->CreateNewNewsEvent(d.planetId, d.storedType, d.unemployment, d.crime, d.policePresence, d.conflict);
    name = GetPlanetName(d.planetId);
    newsType = d.newsType;
    return Headline("<b>ZNA - Planet: ", name, tm.Get(), newsType);
  }
  // No map to place a new event on (or every planet taken): the latest event is repeated.
  if (g->newsEvents.empty()) return {};
  const NewsEventType& e = g->newsEvents.back();
  name = GetPlanetName(e.planetId);
  newsType = e.eventType;
  return Headline("<b>ZNA - ", name, tm.Get(), newsType);
}

void NewsManager::RefreshNewsText() {
  vx::Text* t = newsText.Get();
  if (!t || !tm) return;
  t->SetText(Headline("<b>ZNA - Planet: ", name, tm.Get(), newsType));
}

std::string NewsManager::GetPlanetName(int id) const {
  Controlroom* room = Room();
  if (!room || id < 0 || id >= static_cast<int>(room->map.size())) return {};
  const MapPlanet* p = room->map[static_cast<size_t>(id)].Get();
  return p ? p->name : std::string{};
}

}  // namespace game
