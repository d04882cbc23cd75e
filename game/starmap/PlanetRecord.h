// PlanetRecord: the authored set-up values of one map planet (data/planets.json "planets"),
// i.e. every field of a map planet that is not computed at start or by play.
#pragma once

#include <array>
#include <string>

namespace game {

struct PlanetRecord {
  int id = 0;  // equals its position in the list and among the map's planet buttons
  std::string nameEnglish;
  std::string nameGerman;
  int planetType = 0;
  bool isBeamPlanet = false;
  std::array<std::string, 2> nature;           // [0] English, [1] German
  std::array<std::string, 2> politicalSystem;  // [0] English, [1] German
  int unemployment = 0;
  int crime = 0;
  int policePresence = 0;
  int conflict = 0;
  bool difficultForTourists = false;
  float x = 0;  // button centre in the 1920×1080 reference canvas, y up from the lower edge
  float y = 0;

  // The game recognises the prison planet by this exact English nature text.
  bool IsPrisonPlanet() const { return nature[0] == "Prison-Planet"; }
};

}  // namespace game
