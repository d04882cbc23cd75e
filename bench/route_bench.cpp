// The route scenes: headless, the load time of each scene (goal <= 0.5 s), the cost of one frame
// while a scripted driver takes the bus through the obstacle rows of a 400 lm trip (the bus,
// its joint, the obstacles and the triggers) as mean and p99 shares of the 33.3 ms budget, and
// how many times faster than real time the whole trip runs (goal >= 50x). With a display (Xvfb
// and Mesa's software rasteriser will do), also the rendered median fps at 1280x720 while
// driving (goal >= 60), measured as frame work without the frame-rate wait, and the first
// second's frames against that median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/route/Route.h"
#include "game/scenes/RouteScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "bench/support/WindowedGame.h"
#include "tests/game/route/RouteDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 30;
constexpr double kBudgetMs = 1000.0 / 30;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

void BookTrip(int distance) {
  game::Global* g = game::Global::inst.Get();
  g->gameControls = game::GameControls::windowsAndroidExtern;
  g->currentTrip.targetPlanetId = 3;  // a booked trip: without one the route is a test drive
  g->currentTrip.distance = distance;
  g->currentTrip.normalTravelTime = (distance / 30) * 2;
  g->currentTrip.expressTravelTime = (distance / 40) * 2;
  g->bus.tank = 240;
  g->bus.state = 100;
}

// Loads the scene with `step` as the frame; answers the wall milliseconds until the bus stands
// at its start (the route has started).
template <class Step>
double LoadRoute(const std::string& name, Step step) {
  const auto t0 = Clock::now();
  vx::SceneManager::LoadScene(name);
  for (int i = 0; i < 30; ++i) {
    step();
    if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
  }
  return Ms(t0, Clock::now());
}

int Headless() {
  auto runtime = std::make_unique<vx::Runtime>();
  if (!game::CreateRunLongObjects()) return 1;
  game::RegisterRouteScenes();
  vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
  runtime->Frame(kFrame);
  auto step = [&] { runtime->Frame(kFrame); };

  std::printf("route scenes, headless\n");
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    double worst = 0, sum = 0;
    constexpr int kLoads = 5;
    for (int i = 0; i < kLoads; ++i) {
      BookTrip(400);
      const double ms = LoadRoute(name, step);
      worst = std::max(worst, ms);
      sum += ms;
      vx::SceneManager::LoadScene("ControlRoom");
      step();
      step();
    }
    std::printf("  %s load           %6.1f ms mean, %6.1f ms worst = %5.1f %% of 0.5 s (goal <= 100 %%)\n", name.c_str(),
                sum / kLoads, worst, worst / 5);
  }

  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    BookTrip(400);
    LoadRoute(name, step);
    game::test::RouteDriver driver(1, true);
    std::vector<double> ms;
    const auto t0 = Clock::now();
    int frames = 0;
    while (vx::SceneManager::activeSceneName() == name && frames < 30 * 600) {
      driver.Drive();
      const auto f0 = Clock::now();
      step();
      ms.push_back(Ms(f0, Clock::now()));
      ++frames;
    }
    const double wall = Ms(t0, Clock::now()) / 1000;
    const double played = frames * static_cast<double>(kFrame);
    double mean = 0;
    for (double m : ms) mean += m;
    mean /= static_cast<double>(ms.size());
    std::printf("  %s 400 lm trip    %s after %.1f s of play, %d frames\n", name.c_str(),
                vx::SceneManager::activeSceneName() == "ControlRoom" ? "arrived" : "NOT arrived", played, frames);
    std::printf("    frame while driving  mean %5.2f %% , p99 %5.2f %% of the 33.3 ms budget (%.3f / %.3f ms)\n",
                100 * mean / kBudgetMs, 100 * Percentile(ms, 0.99) / kBudgetMs, mean, Percentile(ms, 0.99));
    std::printf("    whole trip           %6.0fx real time (goal >= 50x)\n", played / wall);
    game::test::RouteDriver::Release();
  }
  return 0;
}

// Where the slowest 1 % of the frames spent their time, phase by phase, beside the middle tenth
// (45th to 55th percentile) of the same run: the phase that grows is the one to fix.
void PrintWorstFrames(const std::vector<double>& ms, const std::vector<vx::FrameProfile>& phases) {
  if (ms.size() < 20) return;
  std::vector<size_t> order(ms.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ms[a] < ms[b]; });
  const size_t n = order.size();
  const size_t worst = std::max<size_t>(1, n / 100);
  auto mean = [&](size_t from, size_t to, int part) {
    double sum = 0;
    for (size_t k = from; k < to; ++k) sum += part < 0 ? ms[order[k]] : phases[order[k]].ms[part];
    return sum / static_cast<double>(to - from);
  };
  const size_t midFrom = n * 45 / 100, midTo = std::max(midFrom + 1, n * 55 / 100);
  std::printf("    worst %zu frames (1 %%) vs the middle tenth, ms per phase (worst / middle = ratio):\n", worst);
  std::printf("      %-14s %6.2f / %6.2f = %5.2f\n", "whole frame", mean(n - worst, n, -1), mean(midFrom, midTo, -1),
              mean(n - worst, n, -1) / std::max(1e-6, mean(midFrom, midTo, -1)));
  for (int part = 0; part < vx::FrameProfile::kParts; ++part) {
    const double w = mean(n - worst, n, part), m = mean(midFrom, midTo, part);
    if (w < 0.05 && m < 0.05) continue;
    std::printf("      %-14s %6.2f / %6.2f = %5.2f\n", vx::FrameProfile::kNames[part], w, m, m > 1e-3 ? w / m : 0.0);
  }
  double gap = 0;  // frame time outside the runtime's phases (event pump, frame-rate wait)
  for (size_t k = n - worst; k < n; ++k) {
    double parts = 0;
    for (float v : phases[order[k]].ms) parts += v;
    gap += ms[order[k]] - parts;
  }
  std::printf("      %-14s %6.2f\n", "outside phases", gap / static_cast<double>(worst));
}

int Rendered() {
  vx::bench::WindowedGame game;
  if (!game.Open("route_bench", [] {
        game::RegisterRouteScenes();
        vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
      }))
    return 1;
  vx::App& app = *game.app;
  const vx::AppConfig& config = app.config();
  app.Step();
  std::printf("route scenes, rendered at %dx%d\n", config.width, config.height);
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    BookTrip(400);
    const double load = LoadRoute(name, [&] { app.Step(); });
    game::test::RouteDriver driver(1, true);
    std::vector<double> ms;
    std::vector<vx::FrameProfile> phases;
    std::vector<double> first;  // the first second, where a shader built on first use shows
    ms.reserve(450);
    phases.reserve(450);
    for (int i = 0; i < 450 && vx::SceneManager::activeSceneName() == name; ++i) {
      driver.Drive();
      const auto f0 = Clock::now();
      app.Step();
      if (i >= 30) {  // after the first second
        ms.push_back(Ms(f0, Clock::now()));
        phases.push_back(vx::Runtime::Get().lastFrameProfile());
      } else {
        first.push_back(Ms(f0, Clock::now()));
      }
    }
    game::test::RouteDriver::Release();
    const double p50 = Percentile(ms, 0.5);
    const double p99 = Percentile(ms, 0.99);
    std::printf("  %s  load %6.1f ms; median frame %6.2f ms = %5.0f fps (goal >= 60), p99 %6.2f ms = %.2f x median"
                " (goal <= 1.5)\n",
                name.c_str(), load, p50, 1000 / p50, p99, p99 / p50);
    if (first.size() > 1) {
      // Frame 0 draws the new scene first (in the game, behind the loading overlay).
      const double worst = *std::max_element(first.begin() + 1, first.end());
      std::printf("    first second: frame 0 %6.2f ms = %.2f x median; worst of frames 1-%zu %6.2f ms = %.2f x median"
                  " (goal <= 1.5)\n",
                  first[0], first[0] / p50, first.size() - 1, worst, worst / p50);
    }
    PrintWorstFrames(ms, phases);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto tmp = std::filesystem::temp_directory_path() / ("vx-route-bench-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  vx::Folders::SetDataFolder(tmp);
  vx::PlayerPrefs::ResetForTests(tmp);
  vx::Log::SetLevel(vx::LogLevel::Error);
  // The authored catalogues of this source tree.
  game::SetAuthoredDataFolder(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
  const bool rendered = argc > 1 && std::string(argv[1]) == "--rendered";
  int rc = 0;
  if (rendered) {
    if (!std::getenv("DISPLAY")) {
      std::fprintf(stderr, "route_bench --rendered: needs a display, e.g. Xvfb :99 & DISPLAY=:99\n");
      return 2;
    }
    rc = Rendered();
  } else {
    rc = Headless();
  }
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  return rc;
}
