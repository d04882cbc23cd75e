// Passengers: one passenger group offered by a planet (a plain record of its offer list).
#pragma once

namespace game {

struct Passengers {
  int id = 0;     // passenger type: index into Global::passengerTypes
  int prize = 0;  // fare per passenger
  int count = 0;  // head count
  bool operator==(const Passengers&) const = default;
};

}  // namespace game
