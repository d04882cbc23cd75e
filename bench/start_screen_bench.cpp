// The title screen "Start" in the real window (run it under Xvfb with Mesa's software
// rasteriser): the median and 99th-percentile frame time over 600 frames at 1280×720 as shares
// of the 33.3 ms frame budget and as p99/p50, and heap allocations per steady-state frame
// (global operator new counted). Goals: median <= 25 % of the budget, p99/p50 <= 1.5, 0 allocs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/storage/Folders.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RunLongObjects.h"

namespace {
std::atomic<long long>& gAllocations = vx::bench::Allocations();
}

int main() {
  constexpr int kWarmup = 90, kFrames = 600;
  constexpr double kBudgetMs = vx::bench::kFrameBudgetMs;
  vx::bench::WindowedGame game;
  if (!game.Open("start_screen_bench", [] { game::RegisterFrontendScenes(); })) return 2;
  vx::App& app = *game.app;
  const vx::AppConfig& config = app.config();
  vx::SceneManager::LoadScene(game::kStartSceneName);
  for (int i = 0; i < kWarmup; ++i) app.Step();

  std::vector<double> ms;
  ms.reserve(kFrames);
  long long maxAllocs = 0;
  const long long before = gAllocations.load();
  for (int i = 0; i < kFrames; ++i) {
    const long long a0 = gAllocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    app.Step();
    const auto t1 = std::chrono::steady_clock::now();
    maxAllocs = std::max(maxAllocs, gAllocations.load() - a0);
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  const double allocsPerFrame = static_cast<double>(gAllocations.load() - before) / kFrames;
  const auto [p50, p99] = vx::bench::Percentiles(ms);
  std::printf("start screen, %d frames at %dx%d (scene \"%s\")\n", kFrames, config.width, config.height,
              vx::SceneManager::activeSceneName().c_str());
  std::printf("  median frame      %6.1f %% of the %.1f ms budget (goal <= 25 %%)\n", 100 * p50 / kBudgetMs, kBudgetMs);
  std::printf("  p99 frame         %6.1f %% of the budget\n", 100 * p99 / kBudgetMs);
  std::printf("  p99 / p50         %6.2f (goal <= 1.5)\n", p99 / p50);
  std::printf("  allocations/frame %6.1f mean, %lld max (goal 0)\n", allocsPerFrame, maxAllocs);
  std::printf("  (absolute, for reference only: median %.2f ms, p99 %.2f ms)\n", p50, p99);

  // Where the allocations come from: the same frame with the UI tree hidden, then with the 3D
  // backdrop hidden as well.
  auto allocsOver = [&](int frames) {
    for (int i = 0; i < 5; ++i) app.Step();
    const long long a0 = gAllocations.load();
    for (int i = 0; i < frames; ++i) app.Step();
    return static_cast<double>(gAllocations.load() - a0) / frames;
  };
  vx::Scene& scene = vx::SceneManager::GetActiveScene();
  std::vector<vx::GameObject*> roots;
  for (size_t i = 0; i < scene.rootCount(); ++i) roots.push_back(scene.root(i));
  for (vx::GameObject* r : roots)
    if (r->name() == "UI") r->SetActive(false);
  const double withoutUi = allocsOver(60);
  for (vx::GameObject* r : roots) r->SetActive(false);
  const double empty = allocsOver(60);
  std::printf("  allocations/frame by part: UI tree %.1f, 3D backdrop %.1f, empty scene %.1f\n",
              allocsPerFrame - withoutUi, withoutUi - empty, empty);
  return 0;
}
