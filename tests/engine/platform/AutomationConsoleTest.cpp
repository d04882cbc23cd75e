// The automation console's line protocol and built-in commands, against a headless app.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/Operations.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx::test {
namespace {

using json = nlohmann::json;

// Feeds text scripts to an AutomationConsole through in-memory streams and checks the JSON
// replies, one per output line. Each test gets its own headless App, preferences folder and
// registered Start scene. Run() makes a new console for every script, but the app stays, so
// whatever a script changes in it is still there for the next one. Operations and scenes are
// registered through static calls, outside the fixture's own members.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the folders of different tests apart. A folder of the same name left by
    // an earlier run is removed first, so no stored preference leaks in.
    dir_ = std::filesystem::temp_directory_path() /
           ("vx_console_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    PlayerPrefs::ResetForTests(dir_ / "config");
    app_ = std::make_unique<App>(std::make_unique<HeadlessBackend>(), AppConfig{.headless = true});
    // A fatal failure here makes gtest skip the test body, so no test runs against an app that did
    // not start.
    ASSERT_TRUE(app_->Init(nullptr));
    SceneManager::RegisterScene("Start", [](SceneBuild& b) {
      GameObject* canvas = b.scene().CreateObject("Canvas");
      GameObject* menu = GameObject::Create("Menu", canvas);
      GameObject::Create("startButton", menu);
      GameObject::Create("hidden", menu)->SetActive(false);
    });
  }
  void TearDown() override {
    // The app goes first, while the folder still exists. Operations are cleared next because tests
    // register lambdas that refer to their own locals or to the fixture, and these must not
    // outlive the test.
    app_.reset();
    Operations::Clear();
    std::filesystem::remove_all(dir_);
  }
  // Runs a script and answers the parsed reply lines.
  std::vector<json> Run(const std::string& script) {
    AutomationConsole console(*app_);
    std::istringstream in(script);
    std::ostringstream out;
    console.Run(in, out);
    std::vector<json> replies;
    std::istringstream lines(out.str());
    // json::parse throws on a line that is not valid JSON, so stray output fails the test instead
    // of being skipped.
    for (std::string line; std::getline(lines, line);) replies.push_back(json::parse(line));
    return replies;
  }

  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

TEST_F(ConsoleTest, EveryCommandAnswersOneLineAndBadLinesDoNotEndTheRun) {
  auto r =
      Run("scene\n\n# a comment\nnonsense 1 2\nframes -3\nframes 2.5\nwait abc\nload\nload Nowhere\n"
          "call NoSuchOp\nlist ghost\nframes 4\nscene\n");
  ASSERT_EQ(r.size(), 11u) << "blank lines and comments answer nothing";
  EXPECT_TRUE(r[0]["ok"]);
  const std::pair<int, std::string> failures[] = {{1, "line 4: unknown command 'nonsense'"},
                                                  {2, "line 5:"},
                                                  {3, "line 6:"},
                                                  {4, "line 7:"},
                                                  {5, "line 8:"},
                                                  {6, "line 9: unknown scene 'Nowhere'"},
                                                  {7, "line 10: unknown operation"},
                                                  {8, "line 11: no object 'ghost'"}};
  for (const auto& [index, prefix] : failures) {
    EXPECT_FALSE(r[index]["ok"]) << index;
    EXPECT_EQ(r[index]["error"].get<std::string>().rfind(prefix, 0), 0u) << r[index].dump();
  }
  EXPECT_TRUE(r[9]["ok"]);
  EXPECT_EQ(r[9]["frames"], 4);
  EXPECT_TRUE(r[10]["ok"]);
}

TEST_F(ConsoleTest, WaitAdvancesScaledTimeInFixedFrames) {
  auto r = Run("wait 1\nframes 30\n");
  // One second is 30 frames of 1/30 s. The 30 frames after it bring the app's time to 2 s, so both
  // commands advance the same clock.
  EXPECT_EQ(r[0]["frames"], 30);
  EXPECT_NEAR(r[1]["time"].get<double>(), 2.0, 1e-4);
}

TEST_F(ConsoleTest, LoadFindAndListSeeTheSceneTree) {
  // A bare name is found at any depth, while a path must begin at the root: Menu lies under
  // Canvas, so "Menu/startButton" finds nothing.
  auto r = Run("load Start\nscene\nfind startButton\nfind Canvas/Menu/hidden\nfind Menu/startButton\nlist Menu\n");
  EXPECT_TRUE(r[0]["ok"]) << r[0].dump();
  EXPECT_EQ(r[1]["scene"], "Start");
  EXPECT_EQ(r[2]["found"], true);
  EXPECT_EQ(r[2]["active"], true);
  EXPECT_EQ(r[3]["found"], true);
  EXPECT_EQ(r[3]["active"], false) << "inactive objects are found, and say so";
  EXPECT_EQ(r[4]["found"], false) << "a path starts at a root object";
  const json& menu = r[5]["object"];
  EXPECT_EQ(menu["name"], "Menu");
  // The inactive "hidden" counts as a child too.
  ASSERT_EQ(menu["children"].size(), 2u);
  EXPECT_EQ(menu["children"][0]["name"], "startButton");
  EXPECT_EQ(menu["components"][0], "Transform");
}

TEST_F(ConsoleTest, CallRunsRegisteredOperationsAndExtensionsAnswerThroughTheProtocol) {
  int saves = 0;
  Operations::Register("Global.SaveCurrentGame", [&] { ++saves; });
  AutomationConsole::RegisterCommand("echo", [](const std::string& args, json& answer) {
    if (args.empty()) {
      answer["error"] = "nothing to echo";
      return false;
    }
    answer["text"] = args;
    return true;
  });
  // The broken text makes json::parse throw before is_null() is reached, so the exception leaves
  // the handler and the console has to turn it into a failed reply.
  AutomationConsole::RegisterCommand(
      "throws", [](const std::string&, json&) -> bool { return json::parse("{broken").is_null(); });
  auto r = Run("call Global.SaveCurrentGame\necho hello world\necho\nthrows\nscene\n");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(r[1]["text"], "hello world");
  EXPECT_EQ(r[2]["error"], "line 3: nothing to echo");
  EXPECT_FALSE(r[3]["ok"]);
  EXPECT_TRUE(r[4]["ok"]) << "a throwing handler does not end the script";
}

TEST_F(ConsoleTest, PrefsAnswerTheStoredTypeOrNull) {
  PlayerPrefs::SetInt("Lang", 1);
  PlayerPrefs::SetFloat("VolumeSFX", 0.25f);
  PlayerPrefs::SetString("steering", "button");
  auto r = Run("prefs Lang\nprefs VolumeSFX\nprefs steering\nprefs Missing\n");
  EXPECT_EQ(r[0]["value"], 1);
  // 0.25 is exact in binary, so it survives the trip through float and JSON text.
  EXPECT_FLOAT_EQ(r[1]["value"].get<float>(), 0.25f);
  EXPECT_EQ(r[2]["value"], "button");
  EXPECT_TRUE(r[3]["value"].is_null());
}

// Counts that are not finite whole numbers within the per-line caps are line errors answered at
// once (no undefined conversion, no endless loop); the answer counts the frames really run.
TEST_F(ConsoleTest, FrameAndWaitCountsAreCheckedAndTheAnswerCountsFramesRun) {
  // Sign and range checks alone miss nan, since every ordered comparison with it is false.
  // 2147483647 fits an int and still has to be refused, as it would keep the script running far
  // too long.
  const std::vector<std::string> refused = {"frames 1e300", "frames 2147483647", "frames 1000001", "frames inf",
                                            "frames nan",   "frames -0.5",       "wait 1e9",      "wait 100001",
                                            "wait inf",     "wait nan",          "wait -1",       "frames " + std::string(5000, '9')};
  std::string script;
  for (const std::string& line : refused) script += line + "\n";
  const auto started = std::chrono::steady_clock::now();
  auto r = Run(script);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  ASSERT_EQ(r.size(), refused.size());
  for (std::size_t i = 0; i < refused.size(); ++i) {
    EXPECT_FALSE(r[i]["ok"]) << refused[i];
    // The last refused line is over 5000 characters long, so an error that echoed its input whole
    // would break this bound.
    EXPECT_LT(r[i]["error"].get<std::string>().size(), 200u) << refused[i];
  }

  // The app quits after 3 of 10 frames: the answer says 3.
  Operations::Register("QuitSoon", [this] { app_->RequestQuit(); });
  // The quit is requested between the two frames commands. The last line still gets its reply,
  // hence three, but its count must stay below the 10 asked for.
  auto q = Run("frames 2\ncall QuitSoon\nframes 10\n");
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0]["frames"], 2);
  EXPECT_LT(q[2]["frames"].get<int>(), 10);
}

TEST_F(ConsoleTest, QuitEndsTheScriptAndTheApp) {
  auto r = Run("quit\nscene\n");
  // Unlike a quit requested by an operation, the quit command also stops the reading of the
  // script: "scene" gets no reply.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(app_->quitRequested());
}

}  // namespace
}  // namespace vx::test
