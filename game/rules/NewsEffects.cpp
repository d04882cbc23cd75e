/*
 * Applies stored news events to a planet's conditions, derives the tax rate from them and draws
 * new events. For a new event, DrawMakeNews decides whether there is one, NewsCandidates gives the
 * planets still free, and DrawNewsEvent fills in the rest. Nothing is stored here: results are
 * returned, and the generator is the one thing changed.
 */
#include "game/rules/NewsEffects.h"

#include <algorithm>

namespace game::rules {

// Works on its own copy, so a planet no event names comes back unchanged.
PlanetConditions ApplyNews(PlanetConditions planet, int planetId, const std::vector<NewsEventType>& events) {
  for (const NewsEventType& e : events) {
    if (e.planetId != planetId) continue;
    if (e.eventType == 2) planet.extraMercanaryTransp = true;
    if (e.eventType == 3) planet.extraSoccerWorldcup = true;
    if (e.eventType == 6) planet.extraZooAnimals = true;
    if (e.eventType == 7) planet.extraTourism = true;
    planet.unemployment = e.unemployment;
    planet.crime = e.crime;
    planet.policePresence = e.policePresence;
    planet.conflict = e.conflict;
  }
  return planet;
}

TaxRateParts TaxRateBreakdown(int unemployment, int crime, int conflict) {
  TaxRateParts p;
  p.unemployment = unemployment;
  p.crime = crime / 4;
  p.conflict = conflict / 2;
  // Unemployment 10, crime 9 and conflict 5 give 10 + 2 + 2 + 5 = 19.
  p.rate = p.unemployment + p.crime + p.conflict + p.base;
  return p;
}

int TaxRate(int unemployment, int crime, int conflict) { return TaxRateBreakdown(unemployment, crime, conflict).rate; }

// Range leaves out its upper bound, so this draws 1 or 2.
bool DrawMakeNews(bool noStoredEvents, vx::Random& rng) { return noStoredEvents || rng.Range(1, 3) == 2; }

std::vector<int> NewsCandidates(const std::vector<int>& planetIds, const std::vector<NewsEventType>& events) {
  std::vector<int> out;
  for (int id : planetIds)
    if (std::none_of(events.begin(), events.end(), [id](const NewsEventType& e) { return e.planetId == id; }))
      out.push_back(id);
  return out;
}

NewsDraw DrawNewsEvent(const std::vector<int>& candidates, vx::Random& rng) {
  // Bounds per news type: unemployment, crime, police presence, conflict as R(a, c), c excluded.
  static constexpr int kRanges[kNewsTypes][4][2] = {
      {{0, 2}, {1, 2}, {0, 2}, {0, 1}},    {{2, 4}, {2, 4}, {2, 3}, {9, 10}},   {{0, 4}, {2, 3}, {2, 4}, {0, 1}},
      {{7, 18}, {8, 10}, {5, 10}, {1, 4}}, {{0, 3}, {1, 3}, {0, 3}, {0, 2}},    {{0, 5}, {0, 3}, {0, 4}, {0, 2}},
      {{0, 1}, {0, 1}, {0, 2}, {0, 1}},    {{8, 18}, {9, 10}, {5, 10}, {3, 7}},
  };
  NewsDraw d;
  // Returns before the first draw, so the generator does not advance and the planet id stays 0.
  if (candidates.empty()) return d;
  const int pick = rng.Range(0, static_cast<int>(candidates.size()));
  d.planetId = candidates[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(candidates.size()) - 1))];
  d.newsType = std::clamp(rng.Range(1, kNewsTypes + 1), 1, kNewsTypes);
  d.storedType = d.newsType == 8 ? 4 : d.newsType;
  // The row goes by newsType, not storedType, so type 8 keeps its own ranges although it is stored
  // as 4.
  const auto& r = kRanges[d.newsType - 1];
  d.unemployment = rng.Range(r[0][0], r[0][1]);
  d.crime = rng.Range(r[1][0], r[1][1]);
  d.policePresence = rng.Range(r[2][0], r[2][1]);
  d.conflict = rng.Range(r[3][0], r[3][1]);
  return d;
}

}  // namespace game::rules
