// The control room headless: what opening the scene costs until its main text is built (the
// build and the frames up to the quarter-second text; the wait itself is game time and is not
// counted), and one booking tick (tick → recalculation → overview refresh). Each reports its
// ratio to the budget: 50 ms to a ready room, 0.2 ms per tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/Controlroom.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/MapStreet.h"
#include "game/starmap/PassengerPanel.h"
#include "game/starmap/PassengerWindow.h"
#include "game/state/Global.h"

namespace {

using Clock = std::chrono::steady_clock;
// Divisors for the budget_ratio counters: a mean of 25 ms to a ready room reports 0.5, and
// anything above 1 is over budget.
constexpr double kReadyBudgetMs = 50;
constexpr double kTickBudgetMs = 0.2;

// One isolated game per benchmark: its constructor points the data folder and the preferences at a
// fresh temporary folder before the runtime exists, and its destructor takes both down again.
struct Run {
  Run() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable string
    // and is copied to folder only after the call succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-cr-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    vx::Folders::SetDataFolder(folder);
    vx::PlayerPrefs::ResetForTests(folder);
    vx::Log::SetLevel(vx::LogLevel::Error);
    game::SetAuthoredDataFolder(std::filesystem::path(VX_SOURCE_DIR) / "data");
    runtime = std::make_unique<vx::Runtime>();
    if (!game::CreateRunLongObjects()) std::abort();
    game::RegisterControlRoomScene();
    // One frame before any room is loaded, so whatever the run-long objects do in their first
    // frame stays out of OpenRoom's timing.
    runtime->Frame(1.0f / 30);
  }
  ~Run() {
    // Reset by hand because members outlive the destructor body: otherwise the folder would be
    // deleted while the runtime still stood.
    runtime.reset();
    std::filesystem::remove_all(folder);
  }
  // Loads the room; answers the milliseconds of frame work until the main text exists.
  double OpenRoom() {
    vx::SceneManager::LoadScene("ControlRoom");
    double busy = 0;
    frames = 0;
    // Gives up after 60 frames, two seconds of game time. If the text has not appeared by then,
    // the sum of all 60 frames is returned and frames stays at 60.
    for (int i = 0; i < 60; ++i) {
      ++frames;
      const auto f0 = Clock::now();
      runtime->Frame(1.0f / 30);
      busy += std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
      if (vx::SceneManager::activeSceneName() != "ControlRoom") continue;
      auto* room = vx::FindObjectOfType<game::Controlroom>(true);
      game::ControlRoomMainUI* ui = room ? room->mainUI.Get() : nullptr;
      // Tested after the frame's time was added, so the frame that filled the text counts too.
      if (ui && ui->planetText && !ui->planetText.Get()->text.empty()) break;
    }
    return busy;
  }
  std::filesystem::path folder;
  std::unique_ptr<vx::Runtime> runtime;
  int frames = 0;  // frames of the last OpenRoom, up to the one that built the text
};

void BM_ControlRoomReady(benchmark::State& state) {
  Run run;
  double total = 0;
  for (auto _ : state) {
    const double ms = run.OpenRoom();
    // The library wants seconds: 40 ms goes in as 0.04. This replaces its own wall-clock timing,
    // which would include the lookups in OpenRoom.
    state.SetIterationTime(ms / 1000.0);
    total += ms;
  }
  // From the last iteration only, while ready_ms and budget_ratio are means over all of them.
  state.counters["frames"] = run.frames;
  state.counters["ready_ms"] = total / static_cast<double>(state.iterations());
  state.counters["budget_ratio"] = total / static_cast<double>(state.iterations()) / kReadyBudgetMs;
}
BENCHMARK(BM_ControlRoomReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BookingTick(benchmark::State& state) {
  Run run;
  // Set before the room opens, so the scene is built with the flag already in place.
  game::Global::inst.Get()->newStart = true;
  run.OpenRoom();
  auto* room = vx::FindObjectOfType<game::Controlroom>(true);
  game::MapPlanet* here = room->location.Get();
  game::MapPlanet* target = nullptr;
  for (game::MapStreet* s : vx::FindObjectsOfType<game::MapStreet>(true))
    if (s->Connects(here->id, here->id)) {
      // Takes the far end of the street: with ends 2 and 7 and the current planet 2, other is 7,
      // which then indexes the room's map.
      const int other = s->connectedPlanets[0] == here->id ? s->connectedPlanets[1] : s->connectedPlanets[0];
      target = room->map[static_cast<size_t>(other)].Get();
      break;
    }
  // The groups are filled in before ShowInfo and before the passenger window opens, so they are
  // there when both run.
  target->passengers = {{4, 100, 5}, {5, 80, 6}, {0, 90, 4}, {10, 50, 3}, {13, 300, 1}};
  room->window.Get()->SetRoom(game::WindowManager::kStarMap);
  target->ShowInfo();
  room->window.Get()->SetRoom(game::WindowManager::kPassengers);
  auto* pw = vx::FindObjectOfType<game::PassengerWindow>(true);
  // Ticks all panels but the last. Writing k + 1 < size rather than k < size - 1 keeps an empty
  // list from wrapping around to a huge unsigned bound.
  for (size_t k = 0; k + 1 < pw->passengerPanels.size(); ++k) pw->passengerPanels[k].Get()->toggle.Get()->SetIsOn(true);
  vx::Toggle* tick = pw->passengerPanels[1].Get()->toggle.Get();
  // Panel 1 was ticked above, so starting with false makes the first call a real change; flipping
  // on after each pass keeps it so for the rest.
  bool on = false;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tick->SetIsOn(on);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(ms / 1000.0);
    total += ms;
    on = !on;
  }
  // Averages ticking off and ticking on together, since the iterations alternate between them.
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["tick_ms"] = mean;
  state.counters["budget_ratio"] = mean / kTickBudgetMs;
}
BENCHMARK(BM_BookingTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
