// The settlement's account of a finished trip: punctuality, driving, rent or repair bills, garage
// hints, and the mishaps that some passenger groups and destinations bring. The generator is asked
// in the same order every time and only where a mishap can happen, so seeded trips replay exactly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace game::rules {

struct TripEvent {
  enum class Kind {
    satisfaction,    // value: change of satisfaction in points
    cost,            // value: added to the special-event cost
    rent,            // value: the rental price, charged as rent
    busDamage,       // value: condition points lost
    expressPenalty,  // value: twice the surcharge, taken from the result
    reminder,        // no value, no effect
  };
  Kind kind = Kind::reminder;
  std::string textId;
  int value = 0;
  std::string colour;
  bool operator==(const TripEvent&) const = default;
};

// Passenger groups are identified by these ids throughout the game.
inline constexpr int kPassengerTypes = 15;

struct TripEventInput {
  int surcharge = 0;
  int normalTravelTime = 0;
  int expressTravelTime = 0;
  int tripTime = 0;  // hours used on the route
  float badDrivingStyle = 0;
  bool rentPremiumBus1 = false;
  bool rentPremiumBus2 = false;
  int rentBasePrice = 0;
  int busId = 0;
  float busState = 100;
  float busTank = 0;
  std::array<bool, kPassengerTypes> carries{};  // the trip carries type t
  bool atLocation = false;                      // the planet arrived at is known
  int planetType = -1;
  int conflict = 0;
};

struct TripEvents {
  std::vector<TripEvent> events;  // in the order of their lines
  int penality = 0;
  int rentCost = 0;
  int eventCost = 0;         // the sum of the cost events
  bool rentalEnded = false;  // a rental was charged: both rental flags clear
};

// One event whose value is vx::Random::Range(first, second), the game's usual draw.
TripEvent DrawEvent(TripEvent::Kind kind, const std::string& textId, int first, int second, const std::string& colour,
                    vx::Random& rng);

TripEvents DrawSpecialEvents(const TripEventInput& in, vx::Random& rng);

}  // namespace game::rules
