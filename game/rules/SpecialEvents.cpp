/*
 * Turns the facts of a finished trip into an ordered list of events and the sums to charge for
 * them. Each event goes through the add lambda, which totals cost and rent; satisfaction and bus
 * damage are only recorded in the list. Most values come from DrawEvent, so each condition also
 * decides how far the generator advances.
 */
#include "game/rules/SpecialEvents.h"

namespace game::rules {

TripEvent DrawEvent(TripEvent::Kind kind, const std::string& textId, int first, int second, const std::string& colour,
                    vx::Random& rng) {
  return {kind, textId, rng.Range(first, second), colour};
}

TripEvents DrawSpecialEvents(const TripEventInput& in, vx::Random& rng) {
  using Kind = TripEvent::Kind;
  TripEvents out;
  // Express penalties are not summed here; the late branch adds them to the penalty total itself.
  const auto add = [&out](TripEvent e) {
    if (e.kind == Kind::cost) out.eventCost += e.value;
    if (e.kind == Kind::rent) out.rentCost += e.value;
    out.events.push_back(std::move(e));
  };
  const auto sat = [&](const char* id, int a, int b, const char* c) {
    add(DrawEvent(Kind::satisfaction, id, a, b, c, rng));
  };
  const auto cost = [&](const char* id, int a, int b, const char* c) { add(DrawEvent(Kind::cost, id, a, b, c, rng)); };
  const auto carries = [&in](int t) { return in.carries[static_cast<size_t>(t)]; };

  // The order below is the order of the settlement's lines and of the draws: a replay depends on it.
  const int allowed = in.surcharge >= 1 ? in.expressTravelTime : in.normalTravelTime;
  // A trip that takes exactly the allowed time counts as punctual.
  if (in.tripTime > allowed) {
    sat("delayed", -10, -5, "yellow");
    if (in.surcharge > 0) {
      // A surcharge of 400 gives a penalty of 800. The value is fixed and takes no draw.
      add({Kind::expressPenalty, "expressPenalety", 2 * in.surcharge, "red"});
      out.penality += 2 * in.surcharge;
    }
  } else {
    sat("onTime", 5, 2, "lime");
  }
  if (in.badDrivingStyle > 2) {
    // The fraction is dropped, so a style of 3.7 costs 3 points.
    const int n = static_cast<int>(in.badDrivingStyle);
    sat("badDrivingStyle", -n, -n, "red");
  }
  // A fixed sum still takes a draw, so a hired bus and a wreck leave the generator where it was.
  if (in.rentPremiumBus1 || in.rentPremiumBus2) {
    // The second rental doubles the base price, also when both flags are set: base 500 gives 1000.
    const int price = in.rentPremiumBus2 ? 2 * in.rentBasePrice : in.rentBasePrice;
    out.rentalEnded = true;
    add(DrawEvent(Kind::rent, "rentedBusEvent", price, price, "yellow", rng));
  } else {
    // Only the own bus is billed for these, and one trip can bring both.
    if (in.busState == 0) cost("badlyDamaged", 8000, 8000, "red");
    if (in.busTank == 0) cost("outOfFuel", 6000, 6000, "red");
  }
  // The reminders are checked for rentals too and take no draw, so they leave later mishaps
  // unchanged.
  if (in.busState < 25) add({Kind::reminder, "fixBus", 0, "red"});
  if (in.busTank < 30) add({Kind::reminder, "refuel", 0, "yellow"});
  if (carries(0) && carries(3) && rng.Range(0, 4) == 2) sat("oldPeopleComplaints", -8, -4, "yellow");
  if (carries(1) || carries(2)) {
    // The chain yields at most one mishap. Each further draw is made only when the one before it
    // missed, so this group uses one to three draws before any value is drawn.
    if (rng.Range(0, 3) == 2)
      sat("drunkPassengers", -10, -8, "yellow");
    else if (rng.Range(0, 3) == 1)
      cost("damageDrunkPassengers", 800, 500, "red");
    else if (rng.Range(0, 5) == 4)
      cost("damagePassengersDrunkPassengers", 1700, 800, "red");
  }
  if (carries(7) || carries(8)) {
    if (rng.Range(0, 3) == 2)
      cost("travelFundStolen", 1500, 800, "red");
    else if (rng.Range(0, 4) == 3)
      cost("busHijaked", 3500, 1500, "red");
    else if (rng.Range(0, 3) == 2)
      cost("suitcasesStolen", 800, 300, "red");
  }
  if (in.atLocation && in.planetType == 6 && rng.Range(0, 3) == 2) cost("iceberg", 3000, 2000, "red");
  if (in.atLocation && in.planetType == 0) {
    if (rng.Range(0, 4) == 3) {
      // The price rises with the bus: id 0 pays 300, id 2 pays 900.
      const int camel = 300 * in.busId + 300;
      cost("camel", camel, camel, "red");
    } else if (rng.Range(0, 3) == 1) {
      sat("sandstorm", -10, -5, "yellow");
    }
  }
  // The draw comes last, so it is taken only when all the other conditions hold.
  if (in.atLocation && in.conflict > 5 && carries(12) && rng.Range(0, 3) == 1)
    add(DrawEvent(Kind::busDamage, "warDamage", 50, 10, "red", rng));
  if (carries(14) && rng.Range(0, 4) == 2) cost("prisoners", 7000, 4000, "red");
  return out;
}

}  // namespace game::rules
