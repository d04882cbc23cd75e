// The control room in the real window (run it under Xvfb) with and without the windows of the
// front end over it: the options window (and its controls panel) and a tutorial step. Per case:
// the median frame time, its ratio to the bare room measured in the same run (before and after,
// averaged), and heap allocations per steady frame (global operator new counted). Each case is
// measured twice in the same round: with the UI's cached pictures (a window over a snapshot of
// the frozen room) and drawn live, as before they existed; the window itself is drawn every frame.
//   room_windows_bench [--size WxH] [--frames N] [--rounds R] [--trace-allocations N]   (each case: its fastest round's median)
// Goals: ratio <= 1.05 and 0 allocations for each window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImGuiRenderer.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/FrontendScenes.h"
#include "game/services/SoundFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
  double medianMs = 0;
  double allocsPerFrame = 0;
};

int g_trace = 0;  // call stacks of this many counted allocations per case (stderr)

Measured MeasureOnce(vx::App& app, int frames) {
  for (int i = 0; i < 45; ++i) app.Step();  // warm-up: animations end, caches fill
  // Opening a window stores its settings' defaults; their write is due a little later (one event,
  // not a steady frame): written now, outside the count.
  vx::PlayerPrefs::Save();
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));  // the bench's own storage outside the counted frames
  long long allocs = 0;
  vx::bench::TraceAllocations() = g_trace;
  for (int i = 0; i < frames; ++i) {
    const long long a0 = vx::bench::Allocations().load();
    const auto t0 = Clock::now();
    app.Step();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    allocs += vx::bench::Allocations().load() - a0;
  }
  vx::bench::TraceAllocations() = 0;
  return {vx::bench::Percentiles(ms).p50, static_cast<double>(allocs) / frames};
}

// The case with the cached pictures, then drawn live.
struct Pair {
  Measured cached, live;
};
Pair Measure(vx::App& app, int frames) {
  Pair p;
  p.cached = MeasureOnce(app, frames);
  vx::UiImGuiRenderer::SetCaching(false);
  p.live = MeasureOnce(app, frames);
  vx::UiImGuiRenderer::SetCaching(true);
  return p;
}

bool Click(const char* path) {
  vx::GameObject* go = vx::AutomationConsole::ResolvePath(path);
  auto* b = go ? go->GetComponent<vx::Button>() : nullptr;
  if (!b || !b->Click()) {
    std::fprintf(stderr, "room_windows_bench: cannot click %s\n", path);
    return false;
  }
  return true;
}

void SetTutorials(const char* value) {
  for (const char* id : {"TutorialControlroom1", "TutorialControlroom2", "TutorialControlroom3", "TutorialRoute"})
    vx::PlayerPrefs::SetString(id, value);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 150, rounds = 3, width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "room_windows_bench: --size takes WIDTHxHEIGHT\n");
      return 2;
    }
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(30, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--trace-allocations") == 0) g_trace = std::max(0, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  vx::Log::SetLevel(vx::LogLevel::Error);
  game::SetAuthoredDataFolder(std::filesystem::path(VX_SOURCE_DIR) / "data");
  vx::bench::WindowedGame game;
  if (!game.Open("room_windows_bench", [] {
        game::RegisterFrontendScenes();
        game::RegisterControlRoomScene();
      }, width, height))
    return 1;
  vx::App& app = *game.app;
  // A fixed 3D scale: the automatic one would move with the frame times being compared.
  static_cast<vx::DesktopBackend&>(app.backend()).renderer()->SetRenderScale(1);

  // Rounds of room / options / controls / room, then a tutorial step with its own room; each
  // case keeps its fastest round (a shared machine's load only ever adds time).
  const auto keepOne = [](Measured& best, const Measured& m) {
    if (best.medianMs == 0 || m.medianMs < best.medianMs) best.medianMs = m.medianMs;
    best.allocsPerFrame = std::max(best.allocsPerFrame, m.allocsPerFrame);
  };
  const auto keepBest = [&](Pair& best, const Pair& m) {
    keepOne(best.cached, m.cached);
    keepOne(best.live, m.live);
  };
  Pair room1, options, controls, room2, tutorial;
  bool tutorialShown = true;
  for (int round = 0; round < rounds; ++round) {
    SetTutorials("yes");
    vx::SceneManager::LoadScene("ControlRoom");
    keepBest(room1, Measure(app, frames));
    if (!Click("optionsButton")) return 1;
    keepBest(options, Measure(app, frames));
    if (!Click("controlsButton")) return 1;
    keepBest(controls, Measure(app, frames));
    if (!Click("controlsCloseButton") || !Click("closeButton")) return 1;
    keepBest(room2, Measure(app, frames));
    // The first room tutorial's first step, on a fresh visit.
    vx::PlayerPrefs::SetString("TutorialControlroom1", "no");
    vx::SceneManager::LoadScene("ControlRoom");
    app.Step();
    // The box opens a second after the visit starts and the clock stops 2.5 s in: measure the
    // step as the player reads it, not its opening (however fast the frames run).
    const double shown = vx::Time::unscaledTimeAsDouble() + 3.0;
    for (int i = 0; i < 30 || vx::Time::unscaledTimeAsDouble() < shown; ++i) app.Step();
    keepBest(tutorial, Measure(app, frames));
    tutorialShown = tutorialShown && vx::AutomationConsole::ResolvePath("TutorialCanvas") != nullptr;
  }

  const double base = (room1.cached.medianMs + room2.cached.medianMs) / 2;
  const double baseLive = (room1.live.medianMs + room2.live.medianMs) / 2;
  std::printf("room_windows_bench at %dx%d\n", width, height);
  std::printf("%-22s | %10s %8s %12s | %10s %8s %12s\n", "case", "median ms", "ratio", "allocs/frame",
              "live ms", "ratio", "allocs/frame");
  const auto row = [&](const char* name, const Pair& m) {
    std::printf("%-22s | %10.3f %8.3f %12.2f | %10.3f %8.3f %12.2f\n", name, m.cached.medianMs,
                m.cached.medianMs / base, m.cached.allocsPerFrame, m.live.medianMs, m.live.medianMs / baseLive,
                m.live.allocsPerFrame);
  };
  row("room (before)", room1);
  row("room (after)", room2);
  row("options window", options);
  row("options + controls", controls);
  row(tutorialShown ? "tutorial step" : "tutorial (not shown!)", tutorial);
  std::printf("ratios to the bare room of the same column; the room cached / live: %.3f\n", base / baseLive);
  std::printf("goal: ratio <= 1.05, 0 allocations per frame\n");
  return 0;
}
