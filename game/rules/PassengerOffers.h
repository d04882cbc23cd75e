// A planet's passenger offers: which groups it offers, how many and at which fare, from its
// conditions, its news flags and the size of the bus. The draws are made in the table's order
// (count, zeroing, fare; type 1: count, fare, zeroing), so a seeded game offers the same.
#pragma once

#include <vector>

#include "engine/core/Random.h"

namespace game::rules {

struct PassengerOffer {
  int id = 0;     // passenger type
  int prize = 0;  // fare per passenger
  int count = 0;  // head count
  bool operator==(const PassengerOffer&) const = default;
};

struct OfferInput {
  int unemployment = 0, crime = 0, conflict = 0;
  bool prison = false;     // a prison planet
  bool difficult = false;  // difficult for tourists
  bool extraMercanaryTransp = false, extraSoccerWorldcup = false, extraZooAnimals = false, extraTourism = false;
  int seats = 0;  // of the bus of the coming trip: above 50 the counts grow
  int distance = 0;
  float satisfaction = 0;
  std::vector<int> priceLevels;  // per passenger type; a type beyond it has fare 0 and draws nothing
};

std::vector<PassengerOffer> DrawPassengerOffers(const OfferInput& in, vx::Random& rng);

}  // namespace game::rules
