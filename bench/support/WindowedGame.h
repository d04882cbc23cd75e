// The game in a real window for the rendered benchmarks (run them under Xvfb): fresh data and
// config folders, the null sound driver, the given scenes registered and the run-long objects
// created. Also the frame-time percentiles the benchmarks report.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/storage/Folders.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/RunLongObjects.h"

namespace vx::bench {

constexpr double kFrameBudgetMs = 1000.0 / 30.0;

struct WindowedGame {
  std::unique_ptr<App> app;
  std::unique_ptr<AudioDevice> audio;
  std::filesystem::path folder;  // the run's data and config folders, removed at the end

  // False (with the reason on stderr) when there is no display or the game cannot start.
  bool Open(const char* benchName, const std::function<void()>& registerScenes, int width = 1280, int height = 720) {
    if (!std::getenv("DISPLAY")) {
      std::fprintf(stderr, "%s: needs a display, e.g. Xvfb :99 & DISPLAY=:99 %s\n", benchName, benchName);
      return false;
    }
    folder = std::filesystem::temp_directory_path() / (std::string(benchName) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "config");
    Folders::SetDataFolder(folder / "data");
    Folders::SetConfigFolder(folder / "config");
    AppConfig config;
    config.width = width;
    config.height = height;
    config.sizeGiven = true;
    app = std::make_unique<App>(std::make_unique<DesktopBackend>(), config);
    UiSystem::EnsureInstalled();
    registerScenes();
    std::string error;
    if (!app->Init(&error)) {
      std::fprintf(stderr, "%s: %s\n", benchName, error.c_str());
      return false;
    }
    audio = std::make_unique<AudioDevice>(AudioDeviceOptions{.driver = AudioDriver::Null});
    if (!game::CreateRunLongObjects(&error)) {
      std::fprintf(stderr, "%s: %s\n", benchName, error.c_str());
      return false;
    }
    return true;
  }
  ~WindowedGame() {
    app.reset();  // the game before the sound device it plays on
    audio.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

struct FrameTimes {
  double p50 = 0, p99 = 0;
};

// Median and 99th percentile of frame times in milliseconds (sorts `ms`).
inline FrameTimes Percentiles(std::vector<double>& ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))]};
}

}  // namespace vx::bench
