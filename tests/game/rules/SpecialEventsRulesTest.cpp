// What a finished trip writes into its settlement: which lines come for which trip, how many
// numbers each takes from the generator and in what order, and that seeded trips keep every value
// within its bounds.
#include <map>
#include <utility>

#include "game/rules/SpecialEvents.h"
#include "tests/game/rules/RulesFixture.h"

namespace game::rules::test {
namespace {

using Kind = TripEvent::Kind;

// Builds trip inputs with small helpers, lets DrawSpecialEvents fill the event list and the
// totals, and compares them with the expected lines. Three of the tests queue exact draws followed
// by the marker 777: if the rules draw once too little, NextDraw returns a leftover, and if once
// too often, 777 is already gone. The last test queues nothing and runs on the seed that RulesTest
// sets. Queues and generator state are static, so NextDraw and the member rng read the same
// stream.
class SpecialEventsRules : public RulesTest {
 protected:
  // A plain trip: on time (10 of 10 hours), a sound bus with fuel, no rental, unknown planet.
  static TripEventInput Plain() {
    TripEventInput in;
    in.normalTravelTime = 10;
    in.expressTravelTime = 6;
    // Equal to the normal time, which still counts as on time, so a plain trip takes one draw and
    // yields one onTime line.
    in.tripTime = 10;
    // State and tank lie above the reminder limits (25 and 30), so no reminder, repair or fuel
    // cost joins the list unless a case asks for it.
    in.busState = 80;
    in.busTank = 200;
    return in;
  }
  // Takes the input by value, so calls nest: At(5, 6, Carrying({12})) keeps type 12 and adds the
  // planet. A type indexes carries directly and must lie inside it; a negative one would wrap to a
  // huge index.
  static TripEventInput Carrying(std::initializer_list<int> types, TripEventInput in = Plain()) {
    for (int t : types) in.carries[static_cast<size_t>(t)] = true;
    return in;
  }
  // Sets atLocation along with the values, because type 0 is a real planet type here and cannot
  // stand for an unknown one.
  static TripEventInput At(int planetType, int conflict, TripEventInput in = Plain()) {
    in.atLocation = true;
    in.planetType = planetType;
    in.conflict = conflict;
    return in;
  }
  static TripEvent Sat(const char* id, int v, const char* c) { return {Kind::satisfaction, id, v, c}; }
  static TripEvent Cost(const char* id, int v) { return {Kind::cost, id, v, "red"}; }
  // The draw that follows the events: shows how many draws they took.
  static int NextDraw() { return vx::Random::Range(0, 1000000); }
};

// A surcharge above 0 switches the limit to the express time. In lateExpress 13 hours exceed 12,
// though the normal time allows 20, and the penalty is twice the surcharge: 2 × 500 = 1000.
TEST_F(SpecialEventsRules, PunctualityAndTheExpressPenalty) {
  struct Case {
    const char* name;
    int surcharge, normal, express, used;
    std::vector<TripEvent> events;
    int penality;
  };
  const std::vector<Case> cases = {
      {"equalIsOnTime", 0, 10, 6, 10, {Sat("onTime", 4, "lime")}, 0},
      {"lateNormal", 0, 10, 6, 11, {Sat("delayed", -7, "yellow")}, 0},
      // timed against the express time; the normal time does not count
      {"lateExpress", 500, 20, 12, 13,
       {Sat("delayed", -7, "yellow"), {Kind::expressPenalty, "expressPenalety", 1000, "red"}}, 1000},
      {"expressOnTime", 500, 20, 12, 12, {Sat("onTime", 4, "lime")}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TripEventInput in = Plain();
    in.surcharge = c.surcharge;
    in.normalTravelTime = c.normal;
    in.expressTravelTime = c.express;
    in.tripTime = c.used;
    // The drawn number is itself the satisfaction value, so the expected value doubles as the
    // queued draw. The queues are not cleared between these cases: each must use up both numbers,
    // or the next one starts shifted.
    vx::Random::QueueInts({c.events[0].value, 777});
    const TripEvents out = DrawSpecialEvents(in, rng);
    EXPECT_EQ(out.events, c.events);
    EXPECT_EQ(out.penality, c.penality);
    // The express penalty is kept in its own total and must not be counted here as well, even in
    // lateExpress.
    EXPECT_EQ(out.eventCost, 0);
    EXPECT_EQ(NextDraw(), 777);  // one draw only
  }
}

TEST_F(SpecialEventsRules, DrivingStyleRentalBusStateAndReminders) {
  struct Case {
    const char* name;
    float style;
    bool rent1, rent2;
    float state, tank;
    std::vector<int> draws;  // after the on-time draw
    std::vector<TripEvent> tail;  // after the on-time line
    // Two separate totals: in wreckAndEmpty 8000 + 6000 = 14000 goes to eventCost, while a
    // rental's price goes to rentCost and leaves eventCost at 0.
    int eventCost, rentCost;
  };
  // The limits are exclusive: style 2.0, state 25 and tank 30 add no line. Reminders take no draw,
  // so remindersOnly queues nothing.
  const std::vector<Case> cases = {
      {"styleTwoIsFine", 2.0f, false, false, 80, 200, {}, {}, 0, 0},
      {"styleTruncated", 2.5f, false, false, 80, 200, {-2}, {Sat("badDrivingStyle", -2, "red")}, 0, 0},
      // a rental bus is charged as rent, and the broken, empty own bus costs nothing (reminders stay)
      {"rental2", 0, false, true, 0, 0, {2000},
       {{Kind::rent, "rentedBusEvent", 2000, "yellow"}, {Kind::reminder, "fixBus", 0, "red"},
        {Kind::reminder, "refuel", 0, "yellow"}},
       0, 2000},
      {"rental1", 0, true, false, 80, 200, {1000}, {{Kind::rent, "rentedBusEvent", 1000, "yellow"}}, 0, 1000},
      {"bothRentalsBus2Wins", 0, true, true, 80, 200, {2000},
       {{Kind::rent, "rentedBusEvent", 2000, "yellow"}}, 0, 2000},
      {"wreckAndEmpty", 0, false, false, 0, 0, {8000, 6000},
       {Cost("badlyDamaged", 8000), Cost("outOfFuel", 6000), {Kind::reminder, "fixBus", 0, "red"},
        {Kind::reminder, "refuel", 0, "yellow"}},
       14000, 0},
      {"remindersOnly", 0, false, false, 20, 25, {},
       {{Kind::reminder, "fixBus", 0, "red"}, {Kind::reminder, "refuel", 0, "yellow"}}, 0, 0},
      {"limitsOfTheReminders", 0, false, false, 25, 30, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TripEventInput in = Plain();
    in.badDrivingStyle = c.style;
    in.rentPremiumBus1 = c.rent1;
    in.rentPremiumBus2 = c.rent2;
    in.rentBasePrice = 1000;
    in.busState = c.state;
    in.busTank = c.tank;
    // Drops what a failed case left behind, so that its error does not shift the draws of the next
    // one.
    vx::Random::ClearQueues();
    vx::Random::QueueInts({3});
    for (int d : c.draws) vx::Random::QueueInts({d});
    vx::Random::QueueInts({777});
    const TripEvents out = DrawSpecialEvents(in, rng);
    std::vector<TripEvent> expected = {Sat("onTime", 3, "lime")};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(out.events, expected);
    EXPECT_EQ(out.eventCost, c.eventCost);
    EXPECT_EQ(out.rentCost, c.rentCost);
    // Either flag ends the rental, and both together still charge a single rent line.
    EXPECT_EQ(out.rentalEnded, c.rent1 || c.rent2);
    EXPECT_EQ(NextDraw(), 777);
  }
}

// Within a group the chances are tried in turn until one hits, and a hit takes one more draw for
// its value. In drunkThirdDraw 0 and 0 miss, 4 hits and 1000 is the cost; in drunkNothing the
// third chance draws 3, misses, and no value is drawn.
TEST_F(SpecialEventsRules, ChanceEventsDrawInOrder) {
  struct Case {
    const char* name;
    TripEventInput in;
    std::vector<int> draws;  // after the on-time draw
    std::vector<TripEvent> tail;
    int eventCost;
  };
  // The camel's cost depends on the bus, which At does not set, so this input is prepared ahead of
  // the table.
  TripEventInput camelBus = At(0, 0);
  camelBus.busId = 3;
  const std::vector<Case> cases = {
      {"pensionersAndChoir", Carrying({0, 3}), {2, -6}, {Sat("oldPeopleComplaints", -6, "yellow")}, 0},
      {"pensionersNoLuck", Carrying({0, 3}), {1}, {}, 0},
      {"pensionersAloneDrawNothing", Carrying({0}), {}, {}, 0},
      {"drunkComplain", Carrying({1}), {2, -9}, {Sat("drunkPassengers", -9, "yellow")}, 0},
      {"drunkDamage", Carrying({2}), {0, 1, 600}, {Cost("damageDrunkPassengers", 600)}, 600},
      {"drunkThirdDraw", Carrying({1}), {0, 0, 4, 1000}, {Cost("damagePassengersDrunkPassengers", 1000)}, 1000},
      {"drunkNothing", Carrying({2}), {0, 0, 3}, {}, 0},
      {"fundStolen", Carrying({7}), {2, 900}, {Cost("travelFundStolen", 900)}, 900},
      {"hijacked", Carrying({7}), {0, 3, 2000}, {Cost("busHijaked", 2000)}, 2000},
      {"suitcases", Carrying({8}), {0, 0, 2, 500}, {Cost("suitcasesStolen", 500)}, 500},
      {"iceberg", At(6, 0), {2, 2500}, {Cost("iceberg", 2500)}, 2500},
      {"camelCostsPerBus", camelBus, {3, 1200}, {Cost("camel", 1200)}, 1200},
      {"sandstorm", At(0, 0), {0, 1, -8}, {Sat("sandstorm", -8, "yellow")}, 0},
      {"warDamage", At(5, 6, Carrying({12})), {1, 50}, {{Kind::busDamage, "warDamage", 50, "red"}}, 0},
      {"noWarAtConflictFive", At(5, 5, Carrying({12})), {}, {}, 0},
      {"prisoners", Carrying({14}), {2, 5000}, {Cost("prisoners", 5000)}, 5000},
      {"plainTrip", Carrying({5}), {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::Random::ClearQueues();
    vx::Random::QueueInts({3});
    for (int d : c.draws) vx::Random::QueueInts({d});
    vx::Random::QueueInts({777});
    const TripEvents out = DrawSpecialEvents(c.in, rng);
    std::vector<TripEvent> expected = {Sat("onTime", 3, "lime")};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(out.events, expected);
    // Satisfaction and busDamage lines add nothing to this sum: warDamage carries 50 and still
    // expects 0.
    EXPECT_EQ(out.eventCost, c.eventCost);
    EXPECT_EQ(NextDraw(), 777);  // no draw more, none less
  }
}

// 4000 seeded trips carrying every group to a desert at war or an ice world: each line turns up,
// and its value never leaves its bounds.
TEST_F(SpecialEventsRules, DrawnValuesStayInTheirRanges) {
  // Both bounds are inclusive. An id missing from this map fails the test, so a new kind of line
  // needs an entry here.
  const std::map<std::string, std::pair<int, int>> ranges = {
      {"onTime", {3, 5}},           {"delayed", {-10, -6}},          {"oldPeopleComplaints", {-8, -5}},
      {"drunkPassengers", {-10, -9}}, {"damageDrunkPassengers", {501, 800}},
      {"damagePassengersDrunkPassengers", {801, 1700}},              {"travelFundStolen", {801, 1500}},
      {"busHijaked", {1501, 3500}}, {"suitcasesStolen", {301, 800}}, {"iceberg", {2001, 3000}},
      {"camel", {600, 600}},        {"sandstorm", {-10, -6}},        {"warDamage", {11, 50}},
      {"prisoners", {4001, 7000}},
  };
  std::map<std::string, int> seen;
  for (int trip = 0; trip < 4000; ++trip) {
    // Even trips go to planet type 0 and odd ones to type 6, so that the events tied to one of
    // them can both occur; conflict 7 is above the 5 at which war damage is still ruled out.
    TripEventInput in = Carrying({0, 1, 2, 3, 7, 8, 12, 14}, At(trip % 2 == 0 ? 0 : 6, 7));
    // Fixes the camel's cost, which is why its range above is the single value 600.
    in.busId = 1;
    // Every third trip is an hour late. As 2 and 3 share no factor, late and punctual trips occur
    // on both planet types.
    in.tripTime = trip % 3 == 0 ? 11 : 10;
    // The loop binds to a member of the returned temporary, which keeps the whole result alive
    // until the loop ends.
    for (const TripEvent& e : DrawSpecialEvents(in, rng).events) {
      const auto r = ranges.find(e.textId);
      // Must stop the test here, since the next lines dereference the iterator.
      ASSERT_NE(r, ranges.end()) << e.textId;
      EXPECT_GE(e.value, r->second.first) << e.textId;
      EXPECT_LE(e.value, r->second.second) << e.textId;
      ++seen[e.textId];
    }
  }
  // The reverse check: an id that never came up is inserted by seen[id] with 0 and fails.
  for (const auto& [id, range] : ranges) EXPECT_GT(seen[id], 0) << id;
  // the first chance of each group: about 1 in 4, 1 in 3, 1 in 3 of 4000 trips
  EXPECT_NEAR(seen["oldPeopleComplaints"], 1000, 150);
  // Types 1 and 2 both ride along but share one series of chances, so the count stays near 4000 /
  // 3 = 1333. The margin of 150 is about five standard deviations, and the fixed seed makes the
  // result repeatable.
  EXPECT_NEAR(seen["drunkPassengers"], 1333, 150);
  EXPECT_NEAR(seen["travelFundStolen"], 1333, 150);
}

}  // namespace
}  // namespace game::rules::test
