// SaveGame: the stored part of the game state as one JSON document, members in a fixed order,
// compact, floats as 32-bit shortest decimals. Exists only while a save is written or read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/state/BusType.h"
#include "game/state/NewsEventType.h"

namespace game {

class Global;

struct SaveGame {
  int money = 0;
  BusType bus;
  std::vector<int> credit;
  float satisfaction = 0;
  int planetNumber = 0;
  std::vector<NewsEventType> newsEvents;
  int trips = 0;
  std::vector<int> visitedPlanets;

  template <class V> void VisitFields(V&& v) {
    v("money", money);
    v("bus", bus);
    v("credit", credit);
    v("satisfaction", satisfaction);
    v("planetNumber", planetNumber);
    v("newsEvents", newsEvents);
    v("trips", trips);
    v("visitedPlanets", visitedPlanets);
  }

  static SaveGame FromGlobal(const Global& g);
  // Copies the record into the stored fields of `g`; "credit" is padded with 0 or cut to 4.
  void ApplyTo(Global& g) const;
  std::string ToText() const;  // the compact document
  // The record of a document; nullopt and *error when the text is not a save document (bad JSON,
  // not UTF-8, a member of the wrong type, too deep, too large). Unknown members are ignored and
  // missing ones stay empty.
  static std::optional<SaveGame> Parse(const std::string& text, std::string* error);
};

}  // namespace game
