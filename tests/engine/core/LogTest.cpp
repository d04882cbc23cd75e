// The log file: its header line, time stamps, the level filter and rotation at the size cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Checks the log by the files it leaves on disk: the fixture's tests write through the static Log
// calls, then read lines and file sizes back. Log settings belong to the whole process, so the
// fixture restores them after each test, and each test works in a temporary directory carrying its
// own name. Lines gives an empty vector for a file that cannot be opened, so a missing file shows
// up as a wrong line count.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vx_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an aborted run would otherwise be continued or rotated and upset the counts.
    fs::remove_all(dir_);
    Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    // Lets go of the log file before its directory is deleted; some platforms refuse to remove an
    // open file.
    Log::OpenFile({});
    Log::SetRotation(1024 * 1024, 3);
    Log::SetLevel(LogLevel::Info);
    Log::SetStderrEnabled(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LogFile, HeaderComesFirstThenHeldLinesAllTimeStampedAndDebugOnlyAtDebugLevel) {
  Log::HoldUntilOpen();
  Log::Info("before the window");
  Log::Debug("i: 0");
  // The directory sub does not exist yet, so OpenFile has to create it.
  ASSERT_TRUE(Log::OpenFile(dir_ / "sub" / "game.log", "Vexaloria Skyhopps 1.2.3 (abc) on Linux"));
  Log::Warning("after");
  Log::SetLevel(LogLevel::Debug);
  Log::Debug("PlanetID: 2");

  const auto lines = Lines(dir_ / "sub" / "game.log");
  // Header, held line, warning and the last debug line. "i: 0" was logged while the level was
  // still Info, and raising it later does not bring the line back.
  ASSERT_EQ(lines.size(), 4u);
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(info|debug|warning)\] .+)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_NE(lines[0].find("[info] Vexaloria Skyhopps 1.2.3 (abc) on Linux"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[info] before the window"), std::string::npos);
  EXPECT_NE(lines[2].find("[warning] after"), std::string::npos);
  EXPECT_NE(lines[3].find("[debug] PlanetID: 2"), std::string::npos);
}

TEST_F(LogFile, RotatesAtTheCapKeepingThreeFilesEachStartingWithTheHeader) {
  Log::SetRotation(400, 3);
  ASSERT_TRUE(Log::OpenFile(dir_ / "game.log", "header"));
  // A stamped line takes about 78 bytes, so 400 bytes hold the header and four lines. Forty lines
  // rotate often enough to push old files out past .2.
  for (int i = 0; i < 40; ++i) Log::Info("line number ", i, " with some text to fill the file");
  Log::OpenFile({});

  EXPECT_TRUE(fs::exists(dir_ / "game.log"));
  EXPECT_TRUE(fs::exists(dir_ / "game.log.1"));
  EXPECT_TRUE(fs::exists(dir_ / "game.log.2"));
  EXPECT_FALSE(fs::exists(dir_ / "game.log.3"));
  for (const char* name : {"game.log", "game.log.1", "game.log.2"}) {
    EXPECT_LE(fs::file_size(dir_ / name), 400u) << name;
    const auto lines = Lines(dir_ / name);
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_NE(lines[0].find("[info] header"), std::string::npos) << name;
  }
  // The newest line is in the live file, the older ones in .1 and .2, nothing lost in between.
  const auto live = Lines(dir_ / "game.log"), older = Lines(dir_ / "game.log.1");
  EXPECT_NE(live.back().find("line number 39 "), std::string::npos) << live.back();
  const std::string lastOfOlder = older.back();
  // live[0] is the header, so the first logged line is at index 1.
  const std::string firstOfLive = live[1];
  const int a = std::stoi(lastOfOlder.substr(lastOfOlder.find("number ") + 7));
  const int b = std::stoi(firstOfLive.substr(firstOfLive.find("number ") + 7));
  // Neighbouring numbers on both sides of the file boundary show that rotation neither lost nor
  // repeated a line.
  EXPECT_EQ(a + 1, b);
}

TEST_F(LogFile, AFullFileFromAnEarlierRunIsRotatedWhenOpened) {
  fs::create_directories(dir_);
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // log opens the file.
  std::ofstream(dir_ / "game.log") << std::string(500, 'x') << "\n";
  Log::SetRotation(400, 3);
  ASSERT_TRUE(Log::OpenFile(dir_ / "game.log", "header"));
  Log::OpenFile({});
  EXPECT_EQ(Lines(dir_ / "game.log").size(), 1u);
  // 500 characters and the newline: the old file is moved unchanged, while the new one holds just
  // the header.
  EXPECT_EQ(fs::file_size(dir_ / "game.log.1"), 501u);
}

TEST(LogLevelNames, ParseTheCommandLineNames) {
  EXPECT_EQ(Log::ParseLevel("debug"), LogLevel::Debug);
  EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
  EXPECT_EQ(Log::ParseLevel("off"), LogLevel::Off);
  EXPECT_EQ(Log::ParseLevel("verbose"), std::nullopt);
}

}  // namespace
}  // namespace vx
