// The save document: its exact bytes, round trips, tolerant reading, and broken files that must
// leave the state alone and keep the player's file.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/state/SaveGame.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(VX_SOURCE_DIR) / "tests/game/state/golden/start_save.txt";

// The comparison is byte for byte, so member order and number format count as well as values. A
// changed starting value or a new member written at the start needs a new golden file.
TEST_F(StateTest, SaveOfTheStartingValuesMatchesTheGoldenFile) {
  Global* g = Started();
  g->SaveCurrentGame();
  const auto golden = vx::ReadWholeFile(kGolden, nullptr);
  ASSERT_TRUE(golden.has_value());
  EXPECT_EQ(ReadSave(), *golden);
}

TEST_F(StateTest, RoundTripKeepsEveryStoredFieldAndOnlyThose) {
  Global* g = Started();
  g->money = -1234;
  g->bus = g->busTypes[3];
  // 99.9f widened to double is about 99.9000015, and 0.1f is likewise not exactly 0.1. The text
  // checks below fail if the writer prints the widened value.
  g->bus.tank = 99.9f;
  g->bus.state = 0.1f;
  // Holds non-ASCII letters, quotes and a newline, so both the UTF-8 text and the JSON escapes
  // have to survive the round trip.
  g->bus.nameGerman = "Büs \"Ü\"\n";
  g->credit = {20, 0, 0, 20};
  g->satisfaction = 63.37f;
  g->planetNumber = 53;
  g->CreateNewNewsEvent(4, 2, -1, 9, 0, 7);
  g->trips = 17;
  g->visitedPlanets = {2, 5, 40};
  g->isBeamed = true;  // not stored
  g->SaveCurrentGame();
  const std::string text = ReadSave();
  EXPECT_NE(text.find("\"tank\":99.9,"), std::string::npos) << "32-bit floats in shortest form: " << text;
  EXPECT_NE(text.find("\"state\":0.1,"), std::string::npos) << text;

  BusType bus = g->bus;
  // The loaded bus has an empty prefab, so the expected copy must have one too or the comparison
  // of whole buses would fail.
  bus.prefab = {};  // the model is never stored: it always comes from the catalogue
  g->BasePrefs();
  // BasePrefs leaves the news alone, so it is cleared by hand. Otherwise the event found after
  // loading could be the old one and not the one from the file.
  g->newsEvents.clear();
  g->StartGameFromLocalStorage();
  EXPECT_EQ(g->money, -1234);
  EXPECT_EQ(g->bus, bus);
  EXPECT_EQ(g->credit, (std::array<int, 4>{20, 0, 0, 20}));
  EXPECT_EQ(g->satisfaction, 63.37f);
  EXPECT_EQ(g->planetNumber, 53);
  ASSERT_EQ(g->newsEvents.size(), 1u);
  EXPECT_EQ(g->newsEvents[0], (NewsEventType{4, 2, -1, 9, 0, 7}));
  EXPECT_EQ(g->trips, 17);
  EXPECT_EQ(g->GetVisitedPlanetsCount(), 3);
  // It was true when the game was saved and BasePrefs set it back to false. A true here would mean
  // that it had been stored.
  EXPECT_FALSE(g->isBeamed) << "fields that are not stored keep their values";
  EXPECT_TRUE(g->newStart);
  EXPECT_EQ(g->currentTrip.targetPlanetId, -1);
  g->SaveCurrentGame();
  EXPECT_EQ(ReadSave(), text) << "a loaded game saves to the same bytes";
}

TEST_F(StateTest, ReadingIsByNameIgnoresUnknownMembersAndEmptiesMissingOnes) {
  // The bus carries a prefab and an unknown member, and the top level an unknown object; none of
  // them may make the load fail. A member left out does not fall back to its starting value:
  // planetNumber becomes 0, not 2.
  WriteSave(R"({"visitedPlanets":[2,5],"future":{"x":[1,2,3]},"trips":4,"money":777,)"
            R"("bus":{"nameEnglish":"Old Rattler","seats":12,"prefab":{"instanceID":999},"extra":1},)"
            R"("credit":[0,20,0,0],"satisfaction":88})");
  Global* g = Started();
  EXPECT_EQ(g->GetVisitedPlanetsCount(), 2);
  EXPECT_EQ(g->trips, 4);
  EXPECT_EQ(g->bus.nameEnglish, "Old Rattler") << "the stored names win over the catalogue";
  EXPECT_EQ(g->bus.seats, 12);
  EXPECT_EQ(g->bus.nameGerman, "") << "missing member: empty value";
  EXPECT_EQ(g->bus.tank, 0.0f);
  EXPECT_EQ(g->money, 777);
  EXPECT_EQ(g->planetNumber, 0) << "missing member: empty value";
  EXPECT_TRUE(g->newsEvents.empty());
  EXPECT_EQ(g->satisfaction, 88.0f);
  EXPECT_EQ(g->GetCreditCosts(), 20);
}

TEST_F(StateTest, CreditOfAnotherLengthIsPaddedOrCut) {
  struct Case { const char* credit; std::array<int, 4> expected; };
  const Case cases[] = {
      {"[]", {0, 0, 0, 0}},
      {"[20]", {20, 0, 0, 0}},
      {"[20,20,20,20,20,20]", {20, 20, 20, 20}},
  };
  Global* g = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credit);
    // Money and bus are there because a document without either is refused. An empty bus object is
    // enough.
    ASSERT_TRUE(g->StartGameFromCloud(std::string(R"({"money":5,"bus":{},"credit":)") + c.credit + "}"));
    EXPECT_EQ(g->credit, c.expected);
  }
}

TEST_F(StateTest, BrokenFileLeavesStateUnchangedAndIsKeptAside) {
  // 100000 opening brackets that are never closed, so a parser that recurses for each level would
  // go very deep before it met the end of the text.
  std::string deep(100000, '[');
  // Grows past 2 MiB and is then closed properly. It is valid JSON with money and a bus, which
  // leaves its size as the reason to refuse it.
  std::string large = R"({"money":1,"bus":{},"visitedPlanets":[)";
  while (large.size() < (2u << 20)) large += "1,";
  large += "1]}";
  struct Case { const char* name; std::string text; };
  // Each holds "money" and "bus", so that what refuses it is the fault named.
  const std::string base = R"({"money":1,"bus":{},)";
  const Case cases[] = {
      {"truncated", R"({"money":5000,"bus":{"id":0,"nameEng)"},
      {"money as a string", R"({"bus":{},"money":"5000"})"},
      {"money fractional", R"({"bus":{},"money":50.5})"},
      {"credit not an array", base + R"("credit":20})"},
      {"visited as strings", base + R"("visitedPlanets":["2"]})"},
      {"bus as an array", R"({"money":1,"bus":[]})"},
      {"seats fractional", R"({"money":1,"bus":{"seats":2.5}})"},
      {"satisfaction as text", base + R"("satisfaction":"full"})"},
      {"number beyond double", base + R"("satisfaction":1e400})"},
      {"no company in it", "{}"},
      {"money but no bus", R"({"money":1})"},
      {"bus but no money", R"({"bus":{"id":0}})"},
      {"not an object", "[1,2,3]"},
      {"empty", ""},
      {"deeply nested", R"({"money":1,"bus":{},"future":)" + deep},
      {"very large", large},
      {"not UTF-8", "{\"money\":7,\"bus\":{\"nameEnglish\":\"\xff\xfe\"}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the old runtime before the next is built. Assigning the new one directly would
    // construct it while the old one still existed.
    runtime_.reset();
    runtime_ = std::make_unique<vx::Runtime>();
    // Removes the file kept by the previous case, so that the check below can only find this
    // case's bytes.
    std::filesystem::remove(SavePath().string() + ".bad");
    WriteSave(c.text);
    Global* g = Started();
    EXPECT_EQ(g->money, 30000) << "starting values stay";
    EXPECT_EQ(g->bus, g->busTypes[0]);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // The fallback text keeps a missing file apart from an empty one, which matters for the case
    // whose text is empty.
    EXPECT_EQ(vx::ReadWholeFile(SavePath().string() + ".bad", nullptr).value_or("<none>"), c.text)
        << "the player's bytes are kept";
    // The broken file has been moved away, so this save creates a new file under the normal name.
    g->SaveCurrentGame();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(std::filesystem::exists(SavePath().string() + ".bad")) << "the next save does not replace it";
  }
}

TEST_F(StateTest, NoFileLeavesStartingValuesAndDeviceModeNeverWritesTheFile) {
  // With this off, SaveCurrentGame hands the text to the cloud hook instead of writing the file.
  // The flag is static, so it is set back at the end.
  Global::developmentEnvironment = false;
  std::string handed;
  // The hook is static but refers to the local variable handed, so it has to be cleared before the
  // test returns.
  Global::cloud.saveToCloud = [&](const std::string& text) { handed = text; };
  Global* g = Started();
  EXPECT_EQ(g->money, 30000);
  g->SaveCurrentGame();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(handed, SaveGame::ToText(*g)) << "the cloud manager gets the document";
  Global::cloud = {};
  g->SaveCurrentGame();  // no cloud manager: nothing happens
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  Global::developmentEnvironment = true;
}

TEST_F(StateTest, DeleteSavedGameStoresStartingValuesWithTheNews) {
  // DeleteSavedGame goes back to this scene, so it must be registered first; an empty one will do.
  vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
  Global* g = Started();
  g->money = 5;
  g->trips = 9;
  g->CreateNewNewsEvent(3, 1, 0, 0, 0, 0);
  // A stopped clock, as in a paused game, shows that deleting sets time running again.
  vx::Time::SetTimeScale(0);
  g->DeleteSavedGame();
  EXPECT_EQ(vx::Time::timeScale(), 1.0f);
  // The change of scene is carried out during the frame, so the active scene is checked only after
  // it.
  runtime_->Frame(kFrame);
  EXPECT_EQ(vx::SceneManager::activeSceneName(), "Start");
  // Passing false turns parse exceptions off. Bad text then gives a discarded value, which fails
  // the is_object check instead of ending the test with an exception.
  const nlohmann::json stored = nlohmann::json::parse(ReadSave(), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["money"], 30000);
  EXPECT_EQ(stored["trips"], 0);
  // The news outlives the reset and is written together with the starting values.
  ASSERT_EQ(stored["newsEvents"].size(), 1u);
  EXPECT_EQ(stored["newsEvents"][0]["planetId"], 3);
  EXPECT_EQ(Global::inst.Get(), g) << "the state survives the return to the menu";
}

}  // namespace
}  // namespace game::test
