// Global's field table: the starting values, the tuned values and the save document all come
// from it, so a field marked there behaves so everywhere.
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "game/state/JsonCodec.h"
#include "game/state/SaveGame.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// Gathers the fields whose marks satisfy pick, so tests can compare behaviour with the table
// itself. The callback is generic because each field has its own type; pick is a plain function
// pointer, so the lambdas passed in cannot capture.
std::set<std::string> Names(Global& g, bool (*pick)(bool saved, bool tuned, bool reset)) {
  std::set<std::string> names;
  g.VisitFields([&](const char* name, const auto&, const auto& facts) {
    // A save position of 0 counts as saved and a negative one as not saved. A field with only a
    // partial start, like currentTrip, counts as reset too.
    if (pick(facts.save >= 0, facts.tuning != nullptr, facts.start || facts.startPart)) names.insert(name);
  });
  return names;
}

// The test moves fields away from their starting values first, since a reset to a value already
// held would not show. Fields without a start are changed as well, so that a reset reaching too
// far shows up.
TEST_F(StateTest, BasePrefsResetsExactlyTheFieldsTheTableGivesAStart) {
  Global* g = Started();
  g->rentPremiumBus1 = g->rentPremiumBus2 = true;
  g->money = 5;
  g->trips = 9;
  g->isBeamed = true;
  g->newStart = false;
  g->satisfaction = 3;
  g->planetNumber = 40;
  g->credit = {20, 20, 0, 20};
  g->visitedPlanets = {1, 2};
  g->bus = g->busTypes[3];
  g->currentTrip.targetPlanetId = 7;
  g->currentTrip.persons = 12;  // the rest of the booking stays
  g->specialEventCost = 77;     // not starting values
  g->beamPlanet = 5;
  g->busType = 3;
  g->gameOverReason = "caught";
  g->CreateNewNewsEvent(1, 2, 3, 4, 5, 6);
  // Gives the ledger an entry, as StartTrip does for the career record; if they were empty
  // beforehand, clearing them would leave no trace in the comparison.
  g->SetMoney(-1, LedgerKind::garage, "repair");
  g->careerStats.StartTrip(2);
  const json before = g->StateJson();
  g->BasePrefs();
  const json after = g->StateJson();

  std::set<std::string> changed;
  for (const auto& [name, value] : after.items())
    if (before[name] != value) changed.insert(name);
  // Two checks on one set: this one ties BasePrefs to the table, and the written-out list below
  // catches a mark that was added or lost in the table itself.
  EXPECT_EQ(changed, Names(*g, [](bool, bool, bool reset) { return reset; }));
  EXPECT_EQ(changed, (std::set<std::string>{"rentPremiumBus1", "rentPremiumBus2", "money", "trips", "isBeamed",
                                            "satisfaction", "planetNumber", "credit", "visitedPlanets", "bus",
                                            "currentTrip", "newStart", "ledger", "careerStats"}));
  EXPECT_TRUE(g->ledger.empty());
  EXPECT_TRUE(g->careerStats.empty());
  EXPECT_EQ(g->money, 30000);
  EXPECT_EQ(g->planetNumber, 2);
  EXPECT_EQ(g->satisfaction, 100.0f);
  EXPECT_EQ(g->bus, g->busTypes[0]);
  EXPECT_EQ(g->currentTrip.targetPlanetId, -1);
  // currentTrip is in the changed set because its target went from 7 to -1, yet the 12 persons
  // remain: only part of the record has a starting value.
  EXPECT_EQ(g->currentTrip.persons, 12);
  EXPECT_TRUE(g->newStart);
}

TEST_F(StateTest, TunedFieldsAreReadFromTuningJsonAndOnlyThose) {
  const auto dir = data_.path() / "authored";
  std::filesystem::create_directories(dir);
  for (const char* f : {"buses.json", "passengers.json"}) std::filesystem::copy_file(kDataDir / f, dir / f);
  json tuning = json::parse(*vx::ReadWholeFile(kDataDir / "tuning.json", nullptr));
  // The edited values differ from one another, so each check below can only pass if its own entry
  // in the file was read.
  tuning["global"]["rentBasePrice"] = 1234;
  tuning["global"]["currentFuelCost"] = 3.25;
  tuning["startingValues"]["beamPlanet"] = 17;
  tuning["startingValues"]["money"] = 1;  // not a tuned field: ignored
  std::ofstream(dir / "tuning.json") << tuning.dump(2);

  vx::GameObject* go = vx::GameObject::Create("G");
  go->SetActive(false);
  auto* g = go->AddComponent<Global>();
  std::string error;
  ASSERT_TRUE(g->LoadCatalogues(dir, &error)) << error;
  EXPECT_EQ(g->rentBasePrice, 1234);
  EXPECT_EQ(g->currentFuelCost, 3.25f);
  EXPECT_EQ(g->beamPlanet, 17);
  // The 1 from the file is ignored, and the starting 30000 is absent too: loading the catalogues
  // does not apply the starting values, which BasePrefs does.
  EXPECT_EQ(g->money, 0);
  EXPECT_EQ(Names(*g, [](bool, bool tuned, bool) { return tuned; }),
            (std::set<std::string>{"rentBasePrice", "currentFuelCost", "globalColor", "color2Planets",
                                   "endPlanetScales", "busType", "beamPlanet", "specialEventCost", "showPlanetIds"}));
  // Every tuned field is required: the file is where its value comes from.
  g->VisitFields([&](const char* name, const auto&, const auto& facts) {
    if (!facts.tuning) return;
    SCOPED_TRACE(name);
    json edited = tuning;
    // The mark's text is the name of the section in tuning.json, either global or startingValues.
    // The edit starts from the full document each time, so one field is missing at a time.
    edited[facts.tuning].erase(name);
    std::ofstream(dir / "tuning.json") << edited.dump(2);
    EXPECT_FALSE(g->LoadCatalogues(dir, &error));
    EXPECT_NE(error.find(std::string(facts.tuning) + "." + name + ": missing"), std::string::npos) << error;
    // The same Global is used throughout, with the values of the successful load. A load that
    // wrote fields before finding the gap could leave 1234 changed.
    EXPECT_EQ(g->rentBasePrice, 1234) << "a refused file changes nothing";
  });
}

TEST_F(StateTest, SaveDocumentHoldsTheSavedFieldsInTheirOrder) {
  Global* g = Started();
  const auto membersOf = [](const std::string& text) {
    std::vector<std::string> members;
    // SaveJson keeps members in the order of the text. Plain nlohmann json would sort them by
    // name, and the comparison of the order would mean nothing.
    const SaveJson doc = SaveJson::parse(text);
    for (const auto& [name, value] : doc.items()) members.push_back(name);
    return members;
  };
  // The ledger and the career record are left out while empty, so a new game saves as before.
  EXPECT_EQ(membersOf(SaveGame::ToText(*g)),
            (std::vector<std::string>{"money", "bus", "credit", "satisfaction", "planetNumber", "newsEvents", "trips",
                                      "visitedPlanets"}));
  // Fills the ledger, and the next line the career record. Without both, the document would lack
  // two saved fields and could not match the table below.
  g->SetMoney(-200, LedgerKind::beam);
  g->careerStats.StartTrip(1);
  const std::vector<std::string> members = membersOf(SaveGame::ToText(*g));
  EXPECT_EQ(members, (std::vector<std::string>{"money", "bus", "credit", "satisfaction", "planetNumber", "newsEvents",
                                               "trips", "visitedPlanets", "ledger", "careerStats"}));
  std::set<std::string> saved(members.begin(), members.end());
  // The order was settled by the list above; here only membership counts, so both sides are sets.
  // A field marked as saved but never written, or written without the mark, fails.
  EXPECT_EQ(saved, Names(*g, [](bool saved, bool, bool) { return saved; }));
}

}  // namespace
}  // namespace game::test
