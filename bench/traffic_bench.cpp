// Route traffic: headless, the navmesh build of a whole route at scene load (budget 100 ms),
// the worst moment of each route — the bus, every live car (the spawner aimed so that at least
// 48 live at once) and the crowd update — as mean and p99 shares of the 33.3 ms frame budget
// (goals 3 % and 6 %), beside the same frame without traffic, and the heap allocations of the
// crowd's steady steps (goal 0). With a display (--rendered), the median rendered frame of
// each route at 1280x720 with traffic and without it, in one run (goal: within 10 %).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/App.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/route/Car.h"
#include "game/route/CarSpawner.h"
#include "game/scenes/RouteScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "tests/game/route/RouteDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 30;
constexpr double kBudgetMs = 1000.0 / 30;
constexpr double kBuildBudgetMs = 100;
constexpr int kAimedCars = 48;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}
double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

void BookTrip(int distance) {
  game::Global* g = game::Global::inst.Get();
  g->gameControls = game::GameControls::windowsAndroidExtern;
  g->currentTrip.distance = distance;
  g->currentTrip.normalTravelTime = (distance / 30) * 2;
  g->currentTrip.expressTravelTime = (distance / 40) * 2;
  g->bus.tank = 240;
  g->bus.state = 100;
}

template <class Step>
void LoadRoute(const std::string& name, Step step) {
  vx::SceneManager::LoadScene(name);
  for (int i = 0; i < 30; ++i) {
    step();
    if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
  }
}

void RemoveTraffic() {
  for (const char* n : {"CarSpawner", "SpawnPoints", "Traffic"})
    if (vx::GameObject* o = vx::GameObject::Find(n)) o->SetActive(false);
}

// The spawner aimed at the benchmark's load: a start column of 48 more cars and a car ahead
// every 20 frames or so while the bus moves.
void AimSpawner() {
  if (game::CarSpawner* s = vx::FindObjectOfType<game::CarSpawner>()) {
    s->trafficIntensity = kAimedCars + 1;
    s->StartSpawn();
    // then a car every 20 frames or so, as many as the bus leaves behind
  }
}

size_t LiveCars() { return vx::FindObjectsOfType<game::Car>().size(); }

struct Drive {
  std::vector<double> all, worst;  // frame ms: every frame, and those with >= 48 cars live
  size_t maxLive = 0;
};

template <class Step>
Drive DriveFor(const std::string& name, int frames, Step step) {
  game::test::RouteDriver driver(1, true);
  Drive d;
  for (int f = 0; f < frames && vx::SceneManager::activeSceneName() == name; ++f) {
    driver.Drive();
    const size_t live = LiveCars();
    const auto t0 = Clock::now();
    step();
    const double ms = Ms(t0, Clock::now());
    d.all.push_back(ms);
    if (live >= kAimedCars) d.worst.push_back(ms);
    d.maxLive = std::max(d.maxLive, live);
  }
  game::test::RouteDriver::Release();
  return d;
}

int Headless() {
  auto runtime = std::make_unique<vx::Runtime>();
  if (!game::CreateRunLongObjects()) return 1;
  game::RegisterRouteScenes();
  vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
  runtime->Frame(kFrame);
  auto step = [&] { runtime->Frame(kFrame); };
  vx::Random::InitState(42);

  std::printf("route traffic, headless\n");
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    // The whole route (a trip of 10 sectors and more keeps every sector) at scene load.
    double worstBuild = 0, sumBuild = 0;
    int tiles = 0;
    constexpr int kLoads = 5;
    for (int i = 0; i < kLoads; ++i) {
      BookTrip(600);
      LoadRoute(name, step);
      const auto* surface = vx::FindObjectOfType<vx::NavMeshSurface>();
      if (!surface) return 1;
      worstBuild = std::max(worstBuild, surface->buildMilliseconds());
      sumBuild += surface->buildMilliseconds();
      tiles = surface->tilesBuilt();
      vx::SceneManager::LoadScene("ControlRoom");
      step();
      step();
    }
    std::printf("  %s navmesh build  %d tiles, %5.1f ms mean, %5.1f ms worst = %5.1f %% of %.0f ms (goal <= 100 %%)\n",
                name.c_str(), tiles, sumBuild / kLoads, worstBuild, 100 * worstBuild / kBuildBudgetMs, kBuildBudgetMs);

    // The reference: the same stretch of a 400 lm trip without traffic.
    BookTrip(400);
    LoadRoute(name, step);
    RemoveTraffic();
    const Drive empty = DriveFor(name, 30 * 20, step);
    // The worst moment: 48 cars and more live, the spawner adding more.
    BookTrip(400);
    LoadRoute(name, step);
    AimSpawner();
    const Drive busy = DriveFor(name, 30 * 20, step);
    const std::vector<double>& w = busy.worst.empty() ? busy.all : busy.worst;
    std::printf("  %s with %zu cars live at most (%zu frames with >= %d)\n", name.c_str(), busy.maxLive, busy.worst.size(),
                kAimedCars);
    std::printf("    frame with traffic    mean %5.2f %%, p99 %5.2f %% of the 33.3 ms budget (goals <= 3 %%, <= 6 %%)\n",
                100 * Mean(w) / kBudgetMs, 100 * Percentile(w, 0.99) / kBudgetMs);
    std::printf("    frame without traffic mean %5.2f %%, p99 %5.2f %%; traffic adds %.2f ms a frame (%.1fx)\n",
                100 * Mean(empty.all) / kBudgetMs, 100 * Percentile(empty.all, 0.99) / kBudgetMs,
                Mean(w) - Mean(empty.all), Mean(w) / std::max(Mean(empty.all), 1e-6));

    // The crowd alone, stepped as the physics step does: time and heap allocations.
    vx::NavWorld* nav = vx::Runtime::Get().activeScene().FindModule<vx::NavWorld>();
    if (nav) {
      constexpr int kSteps = 600;
      nav->Step(0.02f);  // warm
      const long long before = vx::bench::Allocations().load();
      const auto t0 = Clock::now();
      for (int i = 0; i < kSteps; ++i) nav->Step(0.02f);
      const double ms = Ms(t0, Clock::now()) / kSteps;
      const long long allocs = vx::bench::Allocations().load() - before;
      std::printf("    crowd step (%d agents) %.3f ms = %5.2f %% of the budget; %lld heap allocations in %d steps (goal 0)\n",
                  nav->agentsInCrowd(), ms, 100 * ms / kBudgetMs, allocs, kSteps);
    }
    vx::SceneManager::LoadScene("ControlRoom");
    step();
    step();
  }
  return 0;
}

int Rendered() {
  vx::bench::WindowedGame game;
  if (!game.Open("traffic_bench", [] {
        game::RegisterRouteScenes();
        vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
      }))
    return 1;
  vx::App& app = *game.app;
  app.Step();
  std::printf("route traffic, rendered at %dx%d\n", app.config().width, app.config().height);
  auto step = [&] { app.Step(); };
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    double median[2] = {0, 0};
    size_t maxLive = 0;
    for (int traffic : {1, 0}) {
      vx::Random::InitState(7);
      BookTrip(400);
      LoadRoute(name, step);
      if (!traffic) RemoveTraffic();
      Drive d = DriveFor(name, 330, step);
      d.all.erase(d.all.begin(), d.all.begin() + std::min<size_t>(30, d.all.size()));  // after the first second
      median[traffic] = Percentile(d.all, 0.5);
      if (traffic) maxLive = d.maxLive;
    }
    std::printf("  %s median frame with traffic (%zu cars at most) %6.2f ms = %5.1f fps, without %6.2f ms = %5.1f fps: "
                "%5.1f %% of the fps without (goal >= 90 %%)\n",
                name.c_str(), maxLive, median[1], 1000 / median[1], median[0], 1000 / median[0], 100 * median[0] / median[1]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto tmp = std::filesystem::temp_directory_path() / ("vx-traffic-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  vx::Folders::SetDataFolder(tmp);
  vx::PlayerPrefs::ResetForTests(tmp);
  vx::Log::SetLevel(vx::LogLevel::Error);
  game::SetAuthoredDataFolder(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
  const bool rendered = argc > 1 && std::string(argv[1]) == "--rendered";
  const int rc = rendered ? Rendered() : Headless();
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
  return rc;
}
