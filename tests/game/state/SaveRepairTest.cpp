// A loaded save whose numbers lie outside their ranges (hand-edited or damaged) is brought into
// them with a log line instead of reaching the garage and the route as it is.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

// NaN compares false with both limits, so a plain comparison against them would let it through.
// The cases below expect it to become 0, while infinity goes to the limit on its side.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(StateTest, ClampingBringsEachLoadedFieldIntoItsRange) {
  Global* g = Started();
  // Taken from the catalogue, because the upper limit of the tank depends on the bus model.
  const float capacity0 = g->busTypes[0].tank;
  struct Case {
    const char* name;
    std::function<void(Global&)> set;
    std::function<bool(const Global&)> holds;
  };
  const std::vector<Case> cases = {
      {"tank below", [](Global& s) { s.bus.tank = -1e30f; }, [](const Global& s) { return s.bus.tank == 0; }},
      {"tank above", [](Global& s) { s.bus.tank = 1e6f; },
       [=](const Global& s) { return s.bus.tank == capacity0; }},
      {"tank NaN", [](Global& s) { s.bus.tank = kNaN; }, [](const Global& s) { return s.bus.tank == 0; }},
      {"tank infinite", [](Global& s) { s.bus.tank = kInf; },
       [=](const Global& s) { return s.bus.tank == capacity0; }},
      {"condition below", [](Global& s) { s.bus.state = -5; }, [](const Global& s) { return s.bus.state == 0; }},
      {"condition above", [](Global& s) { s.bus.state = 150; }, [](const Global& s) { return s.bus.state == 100; }},
      {"condition NaN", [](Global& s) { s.bus.state = kNaN; }, [](const Global& s) { return s.bus.state == 0; }},
      {"satisfaction below", [](Global& s) { s.satisfaction = -kInf; },
       [](const Global& s) { return s.satisfaction == 0; }},
      {"satisfaction above", [](Global& s) { s.satisfaction = 100.5f; },
       [](const Global& s) { return s.satisfaction == 100; }},
      {"satisfaction NaN", [](Global& s) { s.satisfaction = kNaN; },
       [](const Global& s) { return s.satisfaction == 0; }},
      {"seats below", [](Global& s) { s.bus.seats = -3; }, [](const Global& s) { return s.bus.seats == 0; }},
      {"planet below", [](Global& s) { s.planetNumber = -1; }, [](const Global& s) { return s.planetNumber == 0; }},
      {"planet above", [](Global& s) { s.planetNumber = kPlanetCount; },
       [](const Global& s) { return s.planetNumber == kPlanetCount - 1; }},
      {"bus id below", [](Global& s) { s.bus.id = -2; }, [](const Global& s) { return s.bus.id == 0; }},
      {"bus id above, tank to its capacity",
       [](Global& s) {
         // Two faults at once, to pin the order of the repair: the id is brought to the last model
         // first, and the tank is then limited by that model's capacity. Limiting the tank before
         // the id would use the wrong model or an index outside the catalogue.
         s.bus.id = 9;
         s.bus.tank = 1e6f;
       },
       [](const Global& s) {
         return s.bus.id == static_cast<int>(s.busTypes.size()) - 1 && s.bus.tank == s.busTypes.back().tank;
       }},
      {"credit slots", [](Global& s) { s.credit = {-20, 20, std::numeric_limits<int>::max(), 0}; },
       [](const Global& s) { return s.credit == std::array<int, 4>{0, 20, 100, 0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to valid values, so that each case breaks only the fields it sets.
    g->BasePrefs();
    c.set(*g);
    // Returns the changes made, and an empty list when nothing had to be changed. The repair also
    // goes to the log, where it is looked for below.
    const std::vector<std::string> changes = g->ClampLoadedValues();
    EXPECT_TRUE(c.holds(*g));
    EXPECT_FALSE(changes.empty()) << "every repair is logged";
    EXPECT_NE(vx::Log::LastProblem().find("Saved game repaired"), std::string::npos) << vx::Log::LastProblem();
  }
  g->BasePrefs();
  g->bus.tank = capacity0;  // the limits themselves are valid
  g->bus.state = 0;
  // The planet range is 0 to 53 for 54 planets, so the count itself is already out of range.
  g->planetNumber = kPlanetCount - 1;
  EXPECT_TRUE(g->ClampLoadedValues().empty());
  EXPECT_EQ(g->bus.tank, capacity0);
}

TEST_F(StateTest, LoadedSaveOutOfRangeIsRepairedNotRefused) {
  // Written out because the expected values rest on a catalogue of five buses. The assertion after
  // the load stops the test if that changes.
  const int lastBus = 4;
  // 3000000000 does not fit an int32 and 1e300 does not fit a float, so both must be limited
  // before they are narrowed. The credit list is also short: it is padded to four slots and its
  // -20 becomes 0.
  WriteSave(R"({"money":3000000000,"bus":{"id":9,"tank":240,"state":-1e30,"seats":-4},)"
            R"("credit":[20,-20],"satisfaction":1e300,"planetNumber":-1,"trips":5})");
  Global* g = Started();
  ASSERT_EQ(static_cast<int>(g->busTypes.size()) - 1, lastBus) << "the case needs the authored catalogue";
  EXPECT_EQ(g->money, std::numeric_limits<int>::max()) << "money within int32";
  EXPECT_EQ(g->bus.id, lastBus) << "the nearest model of the catalogue";
  EXPECT_GT(g->busTypes[static_cast<std::size_t>(g->bus.id)].tank, 0) << "no 240 / 0 l and no infinite ratio";
  // The limit is the capacity of the repaired model, since the stored id 9 has no catalogue entry.
  EXPECT_LE(g->bus.tank, g->busTypes[static_cast<std::size_t>(g->bus.id)].tank);
  EXPECT_EQ(g->bus.state, 0);
  EXPECT_EQ(g->bus.seats, 0);
  EXPECT_EQ(g->credit, (std::array<int, 4>{20, 0, 0, 0}));
  EXPECT_EQ(g->satisfaction, 100);
  EXPECT_EQ(g->planetNumber, 0);
  EXPECT_EQ(g->trips, 5) << "the rest of the save is taken";
  EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".bad")) << "a repaired save is not a broken one";

  const int moneyBefore = g->money;
  // Repair covers values out of range, not a missing company. Without both money and bus the load
  // returns false and leaves the state as it was.
  EXPECT_FALSE(g->StartGameFromCloud("{}")) << "an empty document is not a save";
  EXPECT_FALSE(g->StartGameFromCloud(R"({"money":1})"));
  EXPECT_EQ(g->money, moneyBefore);
  EXPECT_EQ(g->bus.id, lastBus);
}

// The numbers that a loaded save has limited are refused with an error when set through SetField.
TEST_F(StateTest, OnlyRepairedSavesAreLenientNotCataloguesOrTheConsole) {
  Global* g = Started();
  std::string error;
  EXPECT_FALSE(g->SetField("money", 3000000000LL, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  EXPECT_FALSE(g->SetField("satisfaction", 1e300, &error));
  // A list of one is refused here, although a save with the same list is padded to four slots.
  EXPECT_FALSE(g->SetField("credit", nlohmann::json::array({20}), &error));
  // The refused calls must not have written a limited amount into the money.
  EXPECT_EQ(g->money, Global::kStartMoney);
}

}  // namespace
}  // namespace game::test
