// BusType: one bus model of the catalogue, and (copied whole) the company's own bus, whose tank,
// state, seats and shield then change in play. The field order is the stored order.
#pragma once

#include <string>

namespace game {

// The bus's 3D model: the name of its prefab. Saved games carry only a run-time handle for it
// ("instanceID"), which no reader uses: the model always comes from the catalogue entry.
struct PrefabSlot {
  std::string name;
  bool operator==(const PrefabSlot&) const = default;
};

struct BusType {
  int id = 0;                 // equals its position in the catalogue
  std::string nameEnglish;
  std::string nameGerman;
  std::string manufactor;
  int price = 0;
  int fuelCost = 0;           // litres per 100 lightminutes
  float tank = 0;             // catalogue: capacity; the own bus: fuel on board (litres)
  int speed = 0;
  int seats = 0;
  bool shield = false;
  float state = 0;            // condition in percent, 0..100
  PrefabSlot prefab;

  template <class V> void VisitFields(V&& v) {
    v("id", id);
    v("nameEnglish", nameEnglish);
    v("nameGerman", nameGerman);
    v("manufactor", manufactor);
    v("price", price);
    v("fuelCost", fuelCost);
    v("tank", tank);
    v("speed", speed);
    v("seats", seats);
    v("shield", shield);
    v("state", state);
    v("prefab", prefab);
  }
  bool operator==(const BusType&) const = default;
};

}  // namespace game
