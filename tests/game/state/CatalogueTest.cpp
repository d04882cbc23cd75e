// The authored catalogues of the game state load, and a broken one is refused with a message
// that names the file, the entry and the field.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// A copy of the authored data with one file edited.
class CatalogueTest : public StateTest {
 protected:
  // LoadCatalogues takes a whole folder, so the two untouched files are copied beside the edited
  // one. The returned folder is the same at every call, and a new call replaces what the last one
  // left there.
  std::filesystem::path Edited(const std::string& file, const std::function<void(json&)>& edit) {
    const auto dir = data_.path() / "authored";
    std::filesystem::create_directories(dir);
    // All three files are copied over again each time; otherwise the damage done by an earlier
    // case would still be there and could be the one reported.
    for (const char* f : {"buses.json", "passengers.json", "tuning.json"})
      std::filesystem::copy_file(kDataDir / f, dir / f, std::filesystem::copy_options::overwrite_existing);
    json doc = json::parse(*vx::ReadWholeFile(kDataDir / file, nullptr));
    edit(doc);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anyone loads it.
    std::ofstream(dir / file) << doc.dump(2);
    return dir;
  }
};

// The bus and passenger counts are lower limits, so the data may grow. The planet scales must be
// exactly 8, one for each planet type.
TEST_F(CatalogueTest, AuthoredCataloguesHoldWhatTheGameRelies) {
  Global* g = MakeGlobal();
  ASSERT_GE(g->busTypes.size(), 3u);
  ASSERT_GE(g->passengerTypes.size(), 15u);
  // An id doubles as the position in the list, and code that indexes by id depends on it.
  for (std::size_t i = 0; i < g->busTypes.size(); ++i) EXPECT_EQ(g->busTypes[i].id, static_cast<int>(i));
  EXPECT_EQ(g->busTypes[0].prefab.name, "BusModel0");
  EXPECT_EQ(g->currentFuelCost, 12.5f);
  EXPECT_GE(g->globalColor.themeColors.size(), 2u);
  EXPECT_EQ(g->endPlanetScales.size(), 8u);
}

TEST_F(CatalogueTest, BrokenCatalogueIsRefusedNamingFileEntryAndField) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(json&)> edit;
    // Every one of these must occur somewhere in the error text; the rest of the wording is free
    // to change.
    std::vector<std::string> mentions;
  };
  // Each edit breaks one entry of a fresh copy. Repeating erase(1) removes the entries first at 1,
  // 2 and 3, because the later ones move down each time.
  const std::vector<Case> cases = {
      {"field missing", "buses.json", [](json& d) { d["busTypes"][2].erase("seats"); },
       {"buses.json", "busTypes[2].seats", "missing"}},
      {"wrong type", "buses.json", [](json& d) { d["busTypes"][1]["tank"] = "full"; },
       {"buses.json", "busTypes[1].tank", "number"}},
      {"model missing", "buses.json", [](json& d) { d["busTypes"][0].erase("model"); },
       {"busTypes[0].model", "missing"}},
      {"ids not contiguous", "buses.json", [](json& d) { d["busTypes"][1]["id"] = 7; },
       {"busTypes[1].id", "position 1"}},
      {"too few buses", "buses.json", [](json& d) { d["busTypes"].erase(1); d["busTypes"].erase(1); d["busTypes"].erase(1); },
       {"busTypes", "at least 3"}},
      {"German name empty", "buses.json", [](json& d) { d["busTypes"][4]["nameGerman"] = ""; },
       {"busTypes[4].nameGerman", "German"}},
      {"passenger id gap", "passengers.json", [](json& d) { d["passengerTypes"][5]["id"] = 6; },
       {"passengers.json", "passengerTypes[5].id"}},
      {"passenger English name missing", "passengers.json",
       [](json& d) { d["passengerTypes"][14].erase("nameEnglish"); }, {"passengerTypes[14].nameEnglish", "missing"}},
      {"colour out of range", "tuning.json",
       [](json& d) { d["global"]["globalColor"]["UIDarkBlue"][1] = 3; }, {"tuning.json", "global.globalColor.UIDarkBlue[1]"}},
      {"one theme only", "tuning.json",
       [](json& d) { d["global"]["globalColor"]["themeColors"].erase(1); }, {"themeColors", "2 themes"}},
      {"planet scale missing", "tuning.json", [](json& d) { d["global"]["endPlanetScales"].erase(7); },
       {"global.endPlanetScales", "8 planet types"}},
      {"starting value missing", "tuning.json", [](json& d) { d["startingValues"].erase("beamPlanet"); },
       {"startingValues.beamPlanet", "missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = Edited(c.file, c.edit);
    vx::GameObject* go = vx::GameObject::Create("G");
    // Switched off before Global is added, so the component does not start up and fill its lists
    // by itself. The check for empty bus types below rests on this.
    go->SetActive(false);
    auto* g = go->AddComponent<Global>();
    std::string error;
    EXPECT_FALSE(g->LoadCatalogues(dir, &error));
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    // This also holds for the cases where buses.json is sound and passengers.json or tuning.json
    // is broken: the lists are taken over only once the whole set has passed.
    EXPECT_TRUE(g->busTypes.empty()) << "nothing is taken from a broken set";
  }
}

TEST_F(CatalogueTest, UnreadableOrMalformedFileIsNamed) {
  std::string error;
  vx::GameObject* go = vx::GameObject::Create("G");
  go->SetActive(false);
  auto* g = go->AddComponent<Global>();
  // None of the files exists in this folder, and the message is expected to name buses.json.
  EXPECT_FALSE(g->LoadCatalogues(data_.path() / "nowhere", &error));
  EXPECT_NE(error.find("buses.json"), std::string::npos) << error;
  // The edit does nothing; the call only lays out a valid set, in which passengers.json is then
  // replaced by text that breaks off inside its array.
  const auto dir = Edited("buses.json", [](json&) {});
  std::ofstream(dir / "passengers.json") << "{\"passengerTypes\": [";
  EXPECT_FALSE(g->LoadCatalogues(dir, &error));
  EXPECT_NE(error.find("passengers.json: not valid JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::test
