// News: whether a visit makes a new event, which planet it names and the conditions it sets,
// and how the stored events change a planet's conditions and tax rate.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "game/state/NewsEventType.h"

namespace game::rules {

inline constexpr int kNewsTypes = 8;

struct PlanetConditions {
  int unemployment = 0;
  int crime = 0;
  int policePresence = 0;
  int conflict = 0;
  bool extraMercanaryTransp = false;  // stored type 2
  bool extraSoccerWorldcup = false;   // stored type 3
  bool extraZooAnimals = false;       // stored type 6
  bool extraTourism = false;          // stored type 7
  bool operator==(const PlanetConditions&) const = default;
};

// Every stored event naming the planet replaces its conditions in list order (the latest wins)
// and sets its type's flag; the flags never clear here.
PlanetConditions ApplyNews(PlanetConditions planet, int planetId, const std::vector<NewsEventType>& events);

// unemployment + crime / 4 + conflict / 2 + 5, the divisions truncating.
int TaxRate(int unemployment, int crime, int conflict);

// The tax rate's summands as TaxRate adds them.
struct TaxRateParts {
  int unemployment = 0;
  int crime = 0;     // crime / 4
  int conflict = 0;  // conflict / 2
  int base = 5;
  int rate = 0;      // the sum
};
TaxRateParts TaxRateBreakdown(int unemployment, int crime, int conflict);

// A new event when none is stored (no draw then), else one chance in two.
bool DrawMakeNews(bool noStoredEvents, vx::Random& rng);

// The planets that may receive a new event: those no stored event names.
std::vector<int> NewsCandidates(const std::vector<int>& planetIds, const std::vector<NewsEventType>& events);

struct NewsDraw {
  int planetId = 0;
  int newsType = 0;    // 1 to 8: the headline's text
  int storedType = 0;  // news type 8 is stored as type 4
  int unemployment = 0, crime = 0, policePresence = 0, conflict = 0;
};

// Draws the planet among the candidates (not empty), the news type, then the four conditions.
NewsDraw DrawNewsEvent(const std::vector<int>& candidates, vx::Random& rng);

}  // namespace game::rules
