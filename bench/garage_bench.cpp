// The control room with the garage open (window 4: the turning bus, its lights and the garage
// window) in the real window (run it under Xvfb with Mesa's software rasteriser): the median
// frame time over 600 frames at 1280×720 as a share of the 33.3 ms frame budget (goal <= 25 %),
// next to the same room with the overview open, measured in the same run. An optional argument
// names a PNG that receives a screenshot of the garage.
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
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/storage/Folders.h"
#include "engine/ui/UiSystem.h"
#include "bench/support/WindowedGame.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/RunLongObjects.h"

namespace {

constexpr int kWarmup = 90, kFrames = 600;  // the warm-up covers the camera's one-second move
constexpr double kBudgetMs = vx::bench::kFrameBudgetMs;

double MedianFrameMs(vx::App& app) {
  for (int i = 0; i < kWarmup; ++i) app.Step();
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    app.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  vx::bench::WindowedGame game;
  if (!game.Open("garage_bench", [] { game::RegisterControlRoomScene(); })) return 2;
  vx::App& app = *game.app;
  const vx::AppConfig& config = app.config();
  std::string error;
  vx::SceneManager::LoadScene("ControlRoom");
  for (int i = 0; i < 30; ++i) app.Step();  // the room shows its first window after 0.25 s
  auto* wm = vx::FindObjectOfType<game::WindowManager>();
  if (!wm) {
    std::fprintf(stderr, "garage_bench: the control room has no window manager\n");
    return 1;
  }
  const double overview = MedianFrameMs(app);
  wm->SetRoom(game::WindowManager::kGarage);
  const double garage = MedianFrameMs(app);
  if (argc > 1 && !app.backend().Screenshot(argv[1], &error)) std::fprintf(stderr, "garage_bench: %s\n", error.c_str());
  // The same view without the garage window: what the turning bus and its bay cost alone.
  double sceneOnly = 0;
  if (vx::GameObject* panel = wm->windows[game::WindowManager::kGarage].panel.Get()) {
    panel->SetActive(false);
    sceneOnly = MedianFrameMs(app);
  }

  std::printf("control room, %d frames each at %dx%d\n", kFrames, config.width, config.height);
  std::printf("  garage open (window 4): median %6.1f %% of the %.1f ms budget (goal <= 25 %%)\n",
              100 * garage / kBudgetMs, kBudgetMs);
  std::printf("  garage view, no window: median %6.1f %% of the budget (the 3D garage alone)\n", 100 * sceneOnly / kBudgetMs);
  std::printf("  overview (window 0):    median %6.1f %% of the budget (reference, same run)\n", 100 * overview / kBudgetMs);
  std::printf("  garage / overview       %6.2f\n", garage / overview);
  std::printf("  (absolute, for reference only: garage %.2f ms, garage view %.2f ms, overview %.2f ms)\n", garage,
              sceneOnly, overview);
  return 0;
}
