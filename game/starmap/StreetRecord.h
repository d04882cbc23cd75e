// StreetRecord: one authored route bar of the map (data/streets.json "streets"). The bar joins
// the centres of its two planets; its width is the length the trip distance is derived from.
#pragma once

#include <array>
#include <string>

namespace game {

struct StreetRecord {
  int id = 0;  // equals its position in the list and among the map's street bars
  std::string nameEnglish;
  std::string nameGerman;
  std::array<int, 2> connectedPlanets{};
  int routeType = 1;  // the trip loads the scene "Route_" + routeType
  int width = 0;      // bar width in canvas pixels = trunc(distance between the planet centres)

  bool Connects(int a, int b) const {
    return (connectedPlanets[0] == a && connectedPlanets[1] == b) || (connectedPlanets[0] == b && connectedPlanets[1] == a);
  }
};

}  // namespace game
