// MapCatalogue: the star map's authored data — planet types, the 54 planets and the streets
// between them — read from data/planets.json and data/streets.json and checked as a whole, so a
// broken map stops the game at start with a message naming the file, the entry and the field.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/starmap/PlanetRecord.h"
#include "game/starmap/PlanetTypeRecord.h"
#include "game/starmap/StreetRecord.h"

namespace game {

class MapCatalogue {
 public:
  static constexpr int kPlanetCount = 54;
  static constexpr int kPlanetTypeCount = 8;  // one entry per type in endPlanetScales and the route's planets
  static constexpr int kRouteTypeCount = 3;   // scenes "Route_1" .. "Route_3"
  static constexpr int kStartPlanet = 2;      // the company's planet in a new game
  static constexpr int kMinBeamPlanets = 6;

  // Reads and validates both files in `dataFolder`; on failure nullopt and *error (if given) set.
  static std::optional<MapCatalogue> Load(const std::filesystem::path& dataFolder, std::string* error);

  // Trip distance in lm for a street bar of `length` px: <150 → 150, <200 → 250, <250 → 300, else 400.
  static int DistanceClass(int length);

  const std::vector<PlanetTypeRecord>& planetTypes() const { return planetTypes_; }
  const std::vector<PlanetRecord>& planets() const { return planets_; }
  const std::vector<StreetRecord>& streets() const { return streets_; }

  // Ids of the planets a street joins to `id`, ascending; empty for an unknown id.
  std::vector<int> NeighboursOf(int id) const;
  // The street joining `a` and `b` in either order; nullptr when there is none.
  const StreetRecord* StreetBetween(int a, int b) const;

 private:
  std::vector<PlanetTypeRecord> planetTypes_;
  std::vector<PlanetRecord> planets_;
  std::vector<StreetRecord> streets_;
};

}  // namespace game
