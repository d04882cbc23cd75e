// SIGKILL at random moments while the real game saves over and over: the save file is always a
// whole document (the old one or a new one, never a mix or a stub), and after the next start no
// temp file of the killed runs is left. VX_KILLS sets the number of kills (default 300).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

pid_t StartGame(const fs::path& dir, const fs::path& script) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const std::string data = (dir / "data").string(), config = (dir / "config").string(), s = script.string();
    ::execl(VX_GAME_BINARY, VX_GAME_BINARY, "--headless", "--seed", "1", "--data-dir", data.c_str(), "--config-dir",
            config.c_str(), "--script", s.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

std::vector<std::string> TempFiles(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().filename().string());
  return out;
}

TEST(KillDuringSave, TheSaveIsAlwaysAWholeDocumentAndNoTempFileOutlivesTheNextStart) {
  const char* env = std::getenv("VX_KILLS");
#if defined(VX_SANITIZE)
  constexpr int kDefaultKills = 40;  // a sanitizer build starts several times slower
#else
  constexpr int kDefaultKills = 300;
#endif
  const int kills = env ? std::atoi(env) : kDefaultKills;
  const fs::path dir = fs::temp_directory_path() / ("vx_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // Every line saves a different amount of money, so each document is recognisable.
  const fs::path script = dir / "saves.txt";
  {
    std::ofstream out(script);
    out << "frames 1\n";
    for (int i = 1; i <= 20000; ++i) out << "set money " << 100000 + i << "\ncall Global.SaveCurrentGame\n";
    out << "quit\n";
  }
  // How long a start takes on this build (a sanitizer build starts several times slower): the
  // kills land from that moment on, while the saves are being written.
  int startMs = 0;
  {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = StartGame(dir, script);
    ASSERT_GT(pid, 0);
    while (!fs::exists(dir / "data" / "savegame.txt") && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60))
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    startMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMs(std::max(0, startMs - 60), startMs + 100);
  int survived = 0, broken = 0, withTemp = 0, lastMoney = -1;
  for (int k = 0; k < kills; ++k) {
    const pid_t pid = StartGame(dir, script);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!TempFiles(dir / "data").empty()) ++withTemp;
    const fs::path save = dir / "data" / "savegame.txt";
    if (!fs::exists(save)) continue;  // killed before the first save of the first run
    const std::string text = ReadAll(save);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool whole = doc.is_object() && doc.contains("money") && doc["money"].is_number_integer() &&
                       doc.contains("bus") && doc["bus"].is_object() && doc.contains("visitedPlanets");
    if (whole) {
      ++survived;
      lastMoney = doc["money"].get<int>();
    } else {
      ++broken;
      ADD_FAILURE() << "kill " << k << " left a broken save: " << text.substr(0, 300);
    }
  }
  // The next start clears what the killed runs left.
  {
    std::ofstream(dir / "quit.txt") << "frames 1\nquit\n";
    const pid_t pid = StartGame(dir, dir / "quit.txt");
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> left = TempFiles(dir / "data");
  EXPECT_TRUE(left.empty()) << left.size() << " temp files, e.g. " << left.front();
  EXPECT_EQ(broken, 0);
  EXPECT_GT(lastMoney, 100000) << "no run got as far as a save";
  std::cout << "kills: " << kills << ", save whole after " << survived << " (" << kills - survived - broken
            << " before any save), broken " << broken << ", kills that left a temp file " << withTemp
            << ", temp files after the next start " << left.size() << "\n";
  fs::remove_all(dir);
}

}  // namespace
