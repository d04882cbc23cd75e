// PlanetTypeRecord: one kind of planet as the map draws it (data/planets.json "planetTypes").
// The type's id is the `planetType` of a planet and indexes the control room's planet pictures.
#pragma once

#include <array>
#include <string>

namespace game {

struct PlanetTypeRecord {
  int id = 0;
  std::string nameEnglish;
  std::string nameGerman;
  std::string picture;                  // what the planet picture shows, for whoever draws it
  std::array<float, 4> baseColor{};     // RGBA 0..1: the disc
  std::array<float, 4> accentColor{};   // RGBA 0..1: bands, lights, lava, caps
  // The colour-blind palette's accent: apart from every other type's under the three colour
  // vision deficiencies. Optional in the data: the standard accent when missing.
  std::array<float, 4> colourblindAccentColor{};
  bool hasRings = false;
};

}  // namespace game
