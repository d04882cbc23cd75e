// The real binary driven through its automation console: command line handling, the state
// commands, saving to the data folder and a broken save file kept aside.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// One finished run of the binary. The exit code stays -1 until a run fills it in, and the raw
// output is kept so that failed checks can print it.
struct RunResult {
  int exitCode = -1;
  std::vector<json> replies;
  std::string rawOutput;
};

// Runs a shell command; its exit code and standard output.
std::pair<int, std::string> RunCommand(const std::string& cmd) {
  // popen hands the command to a shell, so redirections and a prefix such as "timeout" work. Only
  // standard output is captured, unless the command itself ends in "2>&1".
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {-1, out};
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // pclose waits for the command to end and returns a wait status, which has to be decoded. A
  // shell ended by a signal has no exit code and gives -1, which no test expects.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Each test gets its own folder, which stands in for the player's data and settings folders. Only
// "data" is created up front; a test that needs files in "config" beforehand creates that folder
// itself.
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: runs of the suite in other build trees never share it.
    dir_ = fs::temp_directory_path() / ("vx_binary_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                        "_" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A run that hangs is killed after 30 seconds and shows up as a wrong exit code instead of
  // blocking the whole suite.
  RunResult RunWithTimeout(const std::string& script) { return Run(script, "", "timeout -s KILL 30 "); }
  // Writes the script, runs the binary to its end and parses what it printed. The folders are kept
  // between calls, so a second Run in the same test starts from what the first one saved.
  RunResult Run(const std::string& script, const std::string& extraArgs = "", const std::string& prefix = "") {
    fs::path scriptFile = dir_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the binary reads it.
    std::ofstream(scriptFile) << script;
    std::string cmd = prefix + std::string(VX_GAME_BINARY) + " --headless --seed 1 --data-dir " + (dir_ / "data").string() +
                      " --config-dir " + (dir_ / "config").string() + " --script " + scriptFile.string() + " " +
                      extraArgs + " 2>/dev/null";
    RunResult result;
    std::tie(result.exitCode, result.rawOutput) = RunCommand(cmd);
    std::istringstream lines(result.rawOutput);
    // Parsing does not throw here: a line that is not JSON becomes a discarded value and still
    // counts as a reply, so the size checks notice stray output.
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) result.replies.push_back(json::parse(line, nullptr, false));
    return result;
  }

  fs::path dir_;
};

TEST_F(Binary, UnknownOptionIsAClearMessageAndExitCodeTwo) {
  // The message may go to either stream, so both are captured. Run would throw standard error
  // away.
  auto [code, out] = RunCommand(std::string(VX_GAME_BINARY) + " --no-such-option 2>&1");
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("--no-such-option"), std::string::npos) << out;
  EXPECT_NE(out.find("--help"), std::string::npos) << out;
}

TEST_F(Binary, StateSetSaveAndLanguageThroughTheConsole) {
  // Each command answers with one line, so a reply's index is its command's position in the
  // script, counted from 0: the two bad "set" lines are 4 and 5, "state" is 7 and "quit" is 11.
  auto r = Run(
      "frames 2\n"
      "set money 12345\n"
      "set bus.tank 99.5\n"
      "set credit.2 1\n"
      "set nosuchfield 1\n"
      "set money \"lots\"\n"
      "call Global.SaveCurrentGame\n"
      "state\n"
      "lang 1\n"
      "gettext trips\n"
      "prefs Lang\n"
      "quit\n");
  EXPECT_EQ(r.exitCode, 0);
  // This has to be an ASSERT, because the indexing below needs all twelve replies.
  ASSERT_EQ(r.replies.size(), 12u) << r.rawOutput;
  for (int i : {0, 1, 2, 3, 6, 7, 8, 9, 10}) EXPECT_TRUE(r.replies[i]["ok"]) << i << ": " << r.replies[i].dump();
  EXPECT_FALSE(r.replies[4]["ok"]);
  EXPECT_FALSE(r.replies[5]["ok"]) << "a wrong type leaves the field as it was";
  const json& global = r.replies[7]["Global"];
  // This also shows that the later attempt to set money to "lots" did not touch the value.
  EXPECT_EQ(global["money"], 12345);
  EXPECT_FLOAT_EQ(global["bus"]["tank"].get<float>(), 99.5f);
  EXPECT_EQ(global["credit"][2], 1);
  EXPECT_EQ(r.replies[10]["value"], 1);
  EXPECT_FALSE(r.replies[9]["text"].get<std::string>().empty());

  // The saved game is in the data folder and a new run starts from it.
  ASSERT_TRUE(fs::exists(dir_ / "data" / "savegame.txt"));
  // There is no "quit" here: the run also ends when its script does.
  auto again = Run("frames 2\nstate\n");
  ASSERT_EQ(again.replies.size(), 2u);
  EXPECT_EQ(again.replies[1]["Global"]["money"], 12345);
}

// The direct-start menu is a developer's: a player's title screen has none, and with "--dev" a
// route started there is a test drive of the chosen model that changes and saves nothing.
TEST_F(Binary, TheDirectStartIsADevelopersTestDriveThatLeavesTheCompanyAlone) {
  // Replies by index: 1 is the click, 3 the scene and 4 the state. The state of this untouched
  // game is the baseline for the developer's run below.
  auto player = Run("wait 9\nclick Bus3\nframes 5\nscene\nstate\nquit\n");
  ASSERT_EQ(player.replies.size(), 6u) << player.rawOutput;
  const json& fresh = player.replies[4]["Global"];
  EXPECT_FALSE(player.replies[1]["ok"]) << "no direct start for players";
  EXPECT_EQ(player.replies[3]["scene"], "Start");

  // Here 1 is the click, 3 the scene, 4 the search for the model and 6 the state after going back
  // to the title. Both runs use the same data folder, so the last check covers both of them.
  auto dev = Run("wait 9\nclick Bus3\nwait 3\nscene\nfind BusModel2\nload Start\nstate\nquit\n", "--dev");
  ASSERT_EQ(dev.replies.size(), 8u) << dev.rawOutput;
  EXPECT_EQ(dev.replies[1]["clicked"], true);
  EXPECT_EQ(dev.replies[3]["scene"], "Route_1") << "more than one frame of driving";
  EXPECT_EQ(dev.replies[4]["found"], true) << "the chosen model is the one driven";
  const json& global = dev.replies[6]["Global"];
  EXPECT_EQ(global["trips"], 0);
  EXPECT_EQ(global["planetNumber"], fresh["planetNumber"]) << "the starting planet, never -1";
  EXPECT_EQ(global["bus"], fresh["bus"]);
  EXPECT_EQ(global["money"], fresh["money"]);
  EXPECT_EQ(global["setAfterTripValues"], false);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "savegame.txt")) << "a test drive saves nothing";
}

// A console value nested far past any field is a line error, not a crash; the run goes on.
TEST_F(Binary, DeeplyNestedSetValueIsALineError) {
  // The first value has 200000 brackets properly closed, the second leaves them open. Both have to
  // fail because of their depth.
  auto r = Run("frames 1\nset money " + std::string(200000, '[') + std::string(200000, ']') + "\nset money " +
               std::string(200000, '[') + "\nstate\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.rawOutput.substr(0, 2000);
  ASSERT_EQ(r.replies.size(), 5u) << r.rawOutput.substr(0, 2000);
  for (int i : {1, 2}) {
    EXPECT_FALSE(r.replies[i]["ok"]);
    const std::string error = r.replies[i]["error"].get<std::string>();
    EXPECT_NE(error.find("nested"), std::string::npos) << error.substr(0, 300);
    // The limit shows that the message does not repeat the value, which is hundreds of thousands
    // of characters long.
    EXPECT_LT(error.size(), 300u);
  }
  // Neither line changed the money, so it is still what a new game starts with.
  EXPECT_EQ(r.replies[3]["Global"]["money"], 30000);
}

// Temp files of runs killed mid-save are gone after the next start; other files stay.
TEST_F(Binary, TempFilesOfKilledSavesAreRemovedAtStart) {
  // The child exits at once and is reaped, which yields the id of a process that is no longer
  // running. _exit skips the exit handlers and stream buffers the child inherited from the test.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string pid = std::to_string(child);
  fs::create_directories(dir_ / "config");
  // The temp names carry the dead process's id with different endings, in both folders. The plain
  // text file is there to show that the cleanup goes by name.
  for (const fs::path& f : {dir_ / "data" / (".savegame.txt.tmp-" + pid + "-0"),
                            dir_ / "data" / (".savegame.txt.tmp-" + pid + "-7"),
                            dir_ / "config" / (".prefs.json.tmp-" + pid + "-1"), dir_ / "data" / "notes.txt"})
    std::ofstream(f) << "{\"money\":";
  auto r = Run("frames 1\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> left;
  for (const fs::path& folder : {dir_ / "data", dir_ / "config"})
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().find(".tmp-") != std::string::npos) left.push_back(e.path().string());
  // The message is only evaluated when the check fails, and then the list has a first element.
  EXPECT_TRUE(left.empty()) << left.front();
  EXPECT_TRUE(fs::exists(dir_ / "data" / "notes.txt"));
}

// A settings file that is a FIFO neither blocks the start nor is lost.
TEST_F(Binary, SettingsFifoDoesNotBlockTheStart) {
  fs::create_directories(dir_ / "config");
  // Opening a FIFO for reading normally waits for a writer, and here none ever comes, hence the
  // run with a timeout below.
  ASSERT_EQ(::mkfifo((dir_ / "config" / "prefs.json").c_str(), 0644), 0);
  auto r = RunWithTimeout("frames 2\nprefs Lang\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.replies.size(), 3u) << r.rawOutput;
  // Looking at the type does not open the FIFO. That it is still a FIFO shows it was moved aside
  // rather than replaced by a regular file.
  EXPECT_EQ(fs::symlink_status(dir_ / "config" / "prefs.json.bad").type(), fs::file_type::fifo);
}

TEST_F(Binary, BrokenSaveFileIsKeptAsideAndTheGameStartsFresh) {
  // The text stops in the middle of the bus object, so it cannot be parsed, although the money
  // before it looks complete.
  const std::string broken = "{\"money\": 5000, \"bus\": {\"tank\": ";
  std::ofstream(dir_ / "data" / "savegame.txt") << broken;
  // Saving after the fresh start shows that a new save file can stand next to the one kept aside.
  auto r = Run("frames 2\nstate\ncall Global.SaveCurrentGame\n");
  ASSERT_EQ(r.replies.size(), 3u) << r.rawOutput;
  EXPECT_TRUE(r.replies[1]["ok"]);
  ASSERT_TRUE(fs::exists(dir_ / "data" / "savegame.txt.bad"));
  std::ifstream bad(dir_ / "data" / "savegame.txt.bad");
  std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, broken) << "the player's file is kept byte for byte";
  EXPECT_TRUE(fs::exists(dir_ / "data" / "savegame.txt"));
}

TEST_F(Binary, BrokenCatalogueStopsTheStartNamingFileAndEntry) {
  // The test breaks a copy, so the source tree's own data stays as it is.
  fs::path data = dir_ / "gamedata";
  fs::copy(fs::path(VX_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  std::ifstream in(data / "buses.json");
  json buses = json::parse(in);
  // The same path is opened for writing below, so the reader is closed first.
  in.close();
  ASSERT_TRUE(buses.is_object() || buses.is_array());
  // The list is either the document itself or the first member of its top-level object.
  json& list = buses.is_array() ? buses : buses.begin().value();
  ASSERT_TRUE(list.is_array() && list.size() > 2);
  list[2].erase("seats");
  std::ofstream(data / "buses.json") << buses.dump(2);

  std::ofstream(dir_ / "quit.txt") << "quit\n";  // ends the run should the start go through
  std::string cmd = std::string(VX_GAME_BINARY) + " --headless --game-data " + data.string() + " --data-dir " +
                    (dir_ / "data").string() + " --config-dir " + (dir_ / "config").string() + " --script " +
                    (dir_ / "quit.txt").string() + " 2>&1";
  // The command is built by hand because the message is looked for in both streams, and because
  // Run has no place for a broken catalogue's expected output.
  auto [code, out] = RunCommand(cmd);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("buses.json"), std::string::npos) << out;
  EXPECT_NE(out.find("seats"), std::string::npos) << out;
}

// Each catalogue broken in a way its reader used to miss or throw on: the start stops with exit 1
// and the message names the file and why.
TEST_F(Binary, EveryCatalogueProblemStopsTheStartNamingFileAndReason) {
  // breakIt gets the full path of the named file inside a fresh copy of the data, and the reason
  // is a piece of text that the output must contain.
  struct Case {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> breakIt;
    const char* reason;
  };
  // Changes one value and leaves the document valid JSON, so the start has to fail on the content.
  // The reading stream is gone before the file is opened again for writing.
  auto edit = [](const fs::path& f, const std::function<void(json&)>& change) {
    json doc = json::parse(std::ifstream(f));
    change(doc);
    std::ofstream(f) << doc.dump(2);
  };
  // Puts an empty folder where the file was; the name exists, but there is nothing to read.
  auto folder = [](const fs::path& f) {
    fs::remove(f);
    fs::create_directories(f);
  };
  // Some entries hold the edit helper by reference, so it has to outlive this table.
  const std::vector<Case> cases = {
      {"planets a folder", "planets.json", folder, "folder"},
      {"streets a folder", "streets.json", folder, "folder"},
      {"texts a folder", "texts.json", folder, "folder"},
      {"tuning a folder", "tuning.json", folder, "folder"},
      {"tutorials missing", "tutorials.json", [](const fs::path& f) { fs::remove(f); }, "cannot be read"},
      {"tutorials a folder", "tutorials.json", folder, "folder"},
      {"tutorials not JSON", "tutorials.json", [](const fs::path& f) { std::ofstream(f) << "{\"tutorials\": ["; },
       "not valid JSON"},
      {"tutorials nested", "tutorials.json",
       [](const fs::path& f) { std::ofstream(f) << "{\"tutorials\": " << std::string(100000, '[') << "}"; }, "nested"},
      {"tutorial unlock step past its steps", "tutorials.json",
       [&](const fs::path& f) { edit(f, [](json& d) { d["tutorials"][1]["unlockStep"] = 9; }); }, "unlockStep"},
      {"tutorial without a window per step", "tutorials.json",
       [&](const fs::path& f) { edit(f, [](json& d) { d["tutorials"][0]["windowIDs"] = json::array({0}); }); },
       "windowIDs"},
      {"tutorial predecessor unknown", "tutorials.json",
       [&](const fs::path& f) { edit(f, [](json& d) { d["tutorials"][2]["prevTutorialID"] = "Nope"; }); },
       "prevTutorialID"},
      {"tutorial field of the wrong type", "tutorials.json",
       [&](const fs::path& f) { edit(f, [](json& d) { d["tutorials"][3]["frezzeTime"] = "yes"; }); }, "frezzeTime"},
      {"planets nested", "planets.json",
       [](const fs::path& f) { std::ofstream(f) << std::string(100000, '{'); }, "nested"},
  };
  std::ofstream(dir_ / "quit.txt") << "quit\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir_ / "gamedata";
    // Each case starts from an intact copy. Without this the previous case's damage would remain,
    // and copying onto existing files would fail.
    fs::remove_all(data);
    fs::copy(fs::path(VX_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
    c.breakIt(data / c.file);
    const std::string cmd = std::string(VX_GAME_BINARY) + " --headless --game-data " + data.string() + " --data-dir " +
                            (dir_ / "data").string() + " --config-dir " + (dir_ / "config").string() +
                            " --script " + (dir_ / "quit.txt").string() + " 2>&1";
    auto [code, out] = RunCommand(cmd);
    EXPECT_EQ(code, 1) << out;
    // The colon and space after the name tie the check to a message about this file, not just to a
    // path that contains it.
    EXPECT_NE(out.find(std::string(c.file) + ": "), std::string::npos) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
  }
}

}  // namespace
