// Passengers: one passenger group offered by a planet (a plain record of its offer list).
#pragma once

#include "game/rules/PassengerOffers.h"

namespace game {

struct Passengers {
  int id = 0;     // passenger type: index into Global::passengerTypes
  int prize = 0;  // fare per passenger
  int count = 0;  // head count
  rules::FareWhy why;  // how the rules arrived at the fare (a group set by hand has none)
  bool operator==(const Passengers&) const = default;
};

}  // namespace game
