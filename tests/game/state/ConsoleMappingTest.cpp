// The console's view of Global: `state` shows every field, `set` changes one by dotted path and
// refuses what does not fit without touching the state.
#include <gtest/gtest.h>

#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// A value nested `levels` deep, as a hostile console line carries it.
json Deep(int levels) { return json::parse(std::string(levels, '[') + std::string(levels, ']')); }

TEST_F(StateTest, StateShowsEveryFieldWithNestedRecords) {
  Global* g = Started();
  // 99.9 has no exact binary form. Widened to a double, this float would print as 99.9000015...,
  // which the dump check below rules out.
  g->satisfaction = 99.9f;
  const json state = g->StateJson();
  for (const char* field : {"rentPremiumBus1", "money", "credit", "globalColor", "busTypes", "passengerTypes", "bus",
                            "currentTrip", "uiTripData", "gameControls", "buttonClickSound", "blitzerRenderTexture", "ledger", "careerStats"})
    EXPECT_TRUE(state.contains(field)) << field;
  // The exact count catches a field that was added to or dropped from the view without being in
  // the list above. It has to be raised along with each new field.
  EXPECT_EQ(state.size(), 37u) << "one entry per field of Global";
  EXPECT_EQ(state["bus"]["seats"], g->bus.seats);
  EXPECT_EQ(state["currentTrip"]["targetPlanetId"], -1);
  EXPECT_EQ(state["satisfaction"].dump(), "99.9") << "floats shown as written, not as doubles";
  // Shown as a plain number, the same form in which SetField accepts it.
  EXPECT_EQ(state["gameControls"], 1);
}

// A number in the path picks an element: credit.2 is the third credit and UIDarkBlue.3 the alpha
// channel. A path without one replaces the whole value, which must then be complete.
TEST_F(StateTest, SetChangesOneFieldByPath) {
  struct Case { const char* path; json value; std::function<bool(const Global&)> holds; };
  const Case cases[] = {
      {"money", 5000, [](const Global& g) { return g.money == 5000; }},
      {"bus.tank", 50.5, [](const Global& g) { return g.bus.tank == 50.5f; }},
      {"currentTrip.surcharge", 1500, [](const Global& g) { return g.currentTrip.surcharge == 1500; }},
      {"credit.2", 20, [](const Global& g) { return g.credit == std::array<int, 4>{0, 0, 20, 0}; }},
      {"credit", json::array({20, 20, 0, 0}), [](const Global& g) { return g.GetCreditCosts() == 40; }},
      {"gameOverReason", "caught", [](const Global& g) { return g.gameOverReason == "caught"; }},
      {"isBeamed", true, [](const Global& g) { return g.isBeamed; }},
      {"currentTrip.passengers", json::array({8, 13}),
       [](const Global& g) {
         // The console gives passenger ids, but the trip holds pointers. They must point into this
         // Global's own passengerTypes, so the address is compared and not the contents.
         return g.currentTrip.passengers.items.size() == 2 && g.currentTrip.passengers.items[0] == &g.passengerTypes[8];
       }},
      {"globalColor.UIDarkBlue.3", 0.5, [](const Global& g) { return g.globalColor.UIDarkBlue.a == 0.5f; }},
      {"uiTripData", json{{"distance", 120}, {"tripTime", 3}},
       [](const Global& g) { return g.uiTripData.distance == 120 && g.uiTripData.tripTime == 3; }},
  };
  // All cases run on one Global, one after another. The whole credit array therefore has to
  // replace the 20 set by credit.2: the sum is 40, where adding to it would give 60.
  Global* g = Started();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(g->SetField(c.path, c.value, &error)) << c.path << ": " << error;
    EXPECT_TRUE(c.holds(*g)) << c.path;
  }
}

// Values are not converted to fit: 1.5 is not cut to 1, and 1 does not count as true. Index 4 is
// the first one past the four credits, and a record is refused for a missing member as well as for
// an unknown one.
TEST_F(StateTest, SetRefusesWhatDoesNotFitAndChangesNothing) {
  // The text in mentions need only be part of the error. For the two deeply nested values it also
  // shows which check answers: the type check for money, the depth limit for visitedPlanets.
  struct Case { const char* path; json value; const char* mentions; };
  const Case cases[] = {
      {"money", "lots", "integer"},
      {"money", 1.5, "integer"},
      {"nothing", 1, "no field 'nothing'"},
      {"bus.colour", 1, "no field 'bus.colour'"},
      {"credit.4", 20, "no field"},
      {"credit", json::array({20}), "array of 4"},
      {"bus.shield", 1, "true or false"},
      {"currentTrip.passengers", json::array({99}), "no passenger type 99"},
      {"passengerTypes", json::array(), "read-only"},
      {"gameControls", 7, "0, 1 or 2"},
      {"satisfaction", "high", "number"},
      {"isBeamed", 1, "true or false"},
      {"gameOverReason", 5, "string"},
      {"visitedPlanets", json{{"a", 1}}, "array"},
      {"money", json::array({1}), "money: expected an integer"},
      {"bus.tank", json{{"litres", 5}}, "bus.tank: expected a number"},
      {"money", Deep(200000), "money: expected an integer"},
      {"visitedPlanets", Deep(200000), "nested too deeply"},
      {"uiTripData", json{{"distance", 1}}, "uiTripData.tripTime: missing"},
      {"uiTripData", json{{"distance", 1}, {"tripTime", 2}, {"tripTme", 3}}, "no member 'tripTme'"},
      {"bus", json::object(), "missing"},
  };
  Global* g = Started();
  // Taken once before all cases and compared once after them. A record written halfway, such as a
  // distance stored before the missing tripTime is noticed, would show up as a difference.
  const json before = g->StateJson();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(g->SetField(c.path, c.value, &error)) << c.path;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << ": " << error;
  }
  EXPECT_EQ(g->StateJson(), before);
}

}  // namespace
}  // namespace game::test
