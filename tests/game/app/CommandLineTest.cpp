// The binary's command line: every wrong combination is refused with exit code 2 and its reason
// before a window opens (the runs have no display: a check that came after the window would
// fail with "no display" and exit code 1 instead), --version, --bindings, and the log file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs cmd through the shell and returns its exit code with all it printed to stdout. A code of -1
// stands for a pipe that could not be opened or a shell that did not exit normally, so neither can
// pass for the 0 or 2 the tests expect.
std::pair<int, std::string> RunCommand(const std::string& cmd) {
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {-1, out};
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // The loop above reads to end of file first, so the child cannot block on a full pipe while
  // pclose waits for it. Only pclose delivers the exit status.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id make the folder unique, so tests running in parallel do
    // not delete each other's files.
    dir_ = fs::temp_directory_path() /
           ("vx_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));  // never shared with a run in another build tree
    // Process ids come round again, so a leftover folder may already have this name. An old state
    // folder or log in it would falsify the checks for files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The binary without a display, its folders in the test's folder; stdout and stderr together.
  std::pair<int, std::string> Game(const std::string& args) {
    // The shell splits args at its spaces, so one string can carry several options. The
    // redirection comes last and applies to the binary, which brings its error messages into the
    // pipe that RunCommand reads.
    return RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=" + (dir_ / "state").string() + " " +
                      VX_GAME_BINARY + " --data-dir " + (dir_ / "data").string() + " --config-dir " +
                      (dir_ / "config").string() + " " + args + " 2>&1");
  }
  fs::path dir_;
};

TEST_F(CommandLine, EveryWrongCombinationExitsTwoWithItsReasonBeforeAnyWindow) {
  struct Case {
    std::string args;
    std::vector<std::string> says;
  };
  // Three files, each unfit at a different stage: JSON without the replay format, the right format
  // with version 9, and text that breaks off before its closing brace. Each stream is a temporary
  // that closes at its semicolon, so the content is on disk before the binary starts.
  const std::string notReplay = (dir_ / "save.json").string(), oldReplay = (dir_ / "old.json").string(),
                    cutReplay = (dir_ / "cut.json").string();
  std::ofstream(notReplay) << "{\"money\": 5}";
  std::ofstream(oldReplay) << "{\"format\": \"vexaloria-trip-replay\", \"version\": 9}";
  std::ofstream(cutReplay) << "{\"format\": \"vexaloria-trip-replay\", \"version\": 1, \"tripNumber\": 1";
  // Each entry pairs the arguments with pieces of text that must all occur in the output. The
  // unknown scene, for example, must be named and existing scenes listed with it.
  const std::vector<Case> cases = {
      {"--replay /no/such/trip.json", {"cannot play replay '/no/such/trip.json'", "/no/such/trip.json"}},
      {"--replay " + notReplay, {"cannot play replay", "not a trip replay"}},
      {"--replay " + oldReplay, {"cannot play replay", "version 9"}},
      {"--replay " + cutReplay, {"cannot play replay", "not JSON"}},
      {"--replay " + notReplay + " --scene Start", {"--replay and --scene"}},
      {"--scene Nope", {"unknown scene 'Nope'", "ControlRoom", "Route_1", "Start"}},
      {"--script /no/such/script.txt", {"cannot open script '/no/such/script.txt'"}},
      {"--audio-file out.wav", {"--audio-file needs --audio wave"}},
      {"--audio null --audio-file out.wav", {"--audio-file needs --audio wave"}},
      {"--audio wave", {"--audio wave needs --audio-file"}},
      {"--audio loud", {"--audio"}},
      {"--log-level chatty", {"--log-level"}},
      {"--width 10", {"--width"}},
      {"--game-data /no/such/folder", {"--game-data", "/no/such/folder"}},
      {"--sounds-dir /no/such/folder", {"--sounds-dir"}},
      {"--no-such-option", {"--no-such-option", "--help"}},
  };
  for (const Case& c : cases) {
    const auto [code, out] = Game(c.args);
    EXPECT_EQ(code, 2) << c.args << ": " << out;
    for (const auto& text : c.says) EXPECT_NE(out.find(text), std::string::npos) << c.args << ": " << out;
    EXPECT_EQ(out.find("no display"), std::string::npos) << c.args << ": a window was tried first";
  }
  // SetUp creates only dir_ itself, so a state folder here could only come from one of the runs.
  // All cases share the folder, so one check after the loop covers them all.
  EXPECT_FALSE(fs::exists(dir_ / "state")) << "a refused start writes no log";
  EXPECT_FALSE(fs::exists(dir_ / "data" / "savegame.txt"));
}

TEST_F(CommandLine, VersionAndBindingsPrintAndExitWithoutAWindow) {
  const auto [code, out] = Game("--version");
  EXPECT_EQ(code, 0) << out;
  // rfind with position 0 can match only at the very start, so this tests a prefix: 0 if the
  // output begins with it, npos otherwise.
  EXPECT_EQ(out.rfind("vexaloria (Vexaloria Skyhopps) ", 0), 0u) << out;
  EXPECT_NE(out.find("(git "), std::string::npos) << out;

  const auto [bindingsCode, table] = Game("--bindings");
  EXPECT_EQ(bindingsCode, 0) << table;
  for (const char* action : {"| thrust", "| steer", "| tilt", "| menu", "| pause", "| fullscreen"})
    EXPECT_NE(table.find(action), std::string::npos) << action << "\n" << table;
  EXPECT_NE(table.find("`F11`"), std::string::npos);
  EXPECT_EQ(table.find("Fire1"), std::string::npos) << "engine action names are not the player's business";
}

// --bindings prints the player's remapping from the settings file; a stored name that is no
// key falls back to the default there and in the file.
TEST_F(CommandLine, BindingsPrintTheRemappedTable) {
  fs::create_directories(dir_ / "config");
  // One valid remapping and one name that is no key, written before the start because the binary
  // reads its settings from --config-dir.
  std::ofstream(dir_ / "config" / "prefs.json") << R"({"Binding_Horizontal+_key": "L", "Binding_Pause_key": "NoKey"})";
  const auto [code, table] = Game("--bindings");
  EXPECT_EQ(code, 0) << table;
  EXPECT_NE(table.find("`L` / `Right` (right)"), std::string::npos) << table;
  // L was stored for Horizontal+ only, yet it must also lead the tilt keys, ahead of E and Right.
  EXPECT_NE(table.find("`L` / `E` / `Right` (right)"), std::string::npos) << "the emulated tilt follows\n" << table;
  EXPECT_NE(table.find("| pause (route: the pause menu with the options; also while the window is out of focus) | `Escape` |"),
            std::string::npos) << table;
  // Game returns only after the process has ended, so this reads the file as the run left it:
  // NoKey must have been replaced by Escape on disk, not just in the printed table.
  std::ifstream in(dir_ / "config" / "prefs.json");
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(R"("Binding_Pause_key": "Escape")"), std::string::npos) << stored;
}

TEST_F(CommandLine, AHeadlessRunLogsUnderXdgStateWithTheVersionLineFirstAndWaveOnlyWhereAsked) {
  // The script ends the run after three frames; without quit nothing here would stop it and
  // RunCommand would keep waiting.
  std::ofstream(dir_ / "script.txt") << "frames 3\nquit\n";
  const fs::path wave = dir_ / "out" / "mix.wav";
  // The sound file gets a folder outside data, so the search for stray .wav files at the end
  // cannot hit the requested one.
  fs::create_directories(wave.parent_path());
  const auto [code, out] = Game("--headless --log-level debug --audio wave --audio-file " + wave.string() +
                                " --script " + (dir_ / "script.txt").string());
  ASSERT_EQ(code, 0) << out;
  std::ifstream log(dir_ / "state" / "vexaloria-skyhopps" / "vexaloria.log");
  ASSERT_TRUE(log) << "no log in $XDG_STATE_HOME/vexaloria-skyhopps";
  std::string first;
  // Only the first line is read, so every needle below must stand on that one line and not merely
  // somewhere in the log.
  std::getline(log, first);
  for (const char* needle : {"[info] Vexaloria Skyhopps ", " on Linux", "GL renderer: none (headless)",
                             "game data: ", "sounds: ", "saves: "})
    EXPECT_NE(first.find(needle), std::string::npos) << needle << " in: " << first;
  EXPECT_NE(first.find((dir_ / "data").string()), std::string::npos) << first;
  EXPECT_TRUE(fs::exists(wave)) << "the wave driver writes where --audio-file says";
  // The iterator throws if the data folder does not exist. SetUp does not create it, so the run
  // must have.
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "data"))
    EXPECT_NE(entry.path().extension(), ".wav") << entry.path() << ": sound output in the save folder";
}

}  // namespace
