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
  const bool makeNew = g->newsEvents.empty() || vx::Random::Range(1, 3) == 2;
  std::vector<int> candidates;
  if (makeNew) {
    if (Controlroom* room = Room()) {
      const MapPlanet* here = room->location.Get();
      for (size_t i = 0; i < room->map.size(); ++i) {
        const MapPlanet* p = room->map[i].Get();
        const int planetId = static_cast<int>(i);
        if (!p || p == here) continue;
        if (std::any_of(g->newsEvents.begin(), g->newsEvents.end(),
                        [planetId](const NewsEventType& e) { return e.planetId == planetId; }))
          continue;
        candidates.push_back(planetId);
      }
    }
  }
  if (!candidates.empty()) {
    using vx::Random;
    const int planetId = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    const int type = Random::Range(1, kNewsTypes + 1);
    // Bounds per news type: unemployment, crime, police presence, conflict as R(a, c), c excluded.
    static constexpr int kRanges[kNewsTypes][4][2] = {
        {{0, 2}, {1, 2}, {0, 2}, {0, 1}},   {{2, 4}, {2, 4}, {2, 3}, {9, 10}}, {{0, 4}, {2, 3}, {2, 4}, {0, 1}},
        {{7, 18}, {8, 10}, {5, 10}, {1, 4}}, {{0, 3}, {1, 3}, {0, 3}, {0, 2}}, {{0, 5}, {0, 3}, {0, 4}, {0, 2}},
        {{0, 1}, {0, 1}, {0, 2}, {0, 1}},   {{8, 18}, {9, 10}, {5, 10}, {3, 7}},
    };
    const auto& r = kRanges[type - 1];
    const int unemployment = Random::Range(r[0][0], r[0][1]);
    const int crime = Random::Range(r[1][0], r[1][1]);
    const int police = Random::Range(r[2][0], r[2][1]);
    const int conflict = Random::Range(r[3][0], r[3][1]);
    g->CreateNewNewsEvent(planetId, type == 8 ? 4 : type, unemployment, crime, police, conflict);
    name = GetPlanetName(planetId);
    newsType = type;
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
