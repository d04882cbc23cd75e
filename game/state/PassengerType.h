// PassengerType: one passenger group of the catalogue; its id is its position in the catalogue.
#pragma once

#include <string>

namespace game {

struct PassengerType {
  int id = 0;
  std::string nameEnglish;
  std::string nameGerman;
  int priceLevel = 0;

  template <class V> void VisitFields(V&& v) {
    v("id", id);
    v("nameEnglish", nameEnglish);
    v("nameGerman", nameGerman);
    v("priceLevel", priceLevel);
  }
  bool operator==(const PassengerType&) const = default;
};

}  // namespace game
