// A planet's passenger offers: which groups it offers, how many and at which fare, from its
// conditions, its news flags and the size of the bus. The draws are made in the table's order
// (count, zeroing, fare; type 1: count, fare, zeroing), so a seeded game offers the same.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "game/rules/PassengerFares.h"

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

// Why an offer's fare is what it is: the draw that set it and the factor the table put on it.
// fare == (fallback ? kFallbackFare : factor × parts.fare).
struct FareWhy {
  enum class Factor { none, news, crime };
  FareParts parts;
  int factor = 1;
  Factor source = Factor::none;  // news: a doubling news flag; crime: crime / 2 or crime / 3
  bool redrawn = false;          // the first fare was 0: a second draw without the factor
  bool fallback = false;         // the fixed fare replaced a fare of 0
  int fare = 0;
  bool operator==(const FareWhy&) const = default;
};
inline constexpr int kFallbackFare = 250;

// why, when given, receives one entry per offer, in the same order.
std::vector<PassengerOffer> DrawPassengerOffers(const OfferInput& in, vx::Random& rng,
                                                std::vector<FareWhy>* why = nullptr);

}  // namespace game::rules
