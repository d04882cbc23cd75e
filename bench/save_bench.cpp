// Saving and loading a full game (8 news events, every planet visited): time per save and per
// load, and what a save costs over a plain atomic write of the same bytes (the fsyncs dominate
// both; the ratio shows what building and encoding the document adds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/Global.h"
#include "game/state/SaveGame.h"

namespace {

// Measures saving, loading and encoding on one populated Global that the benchmarks share through
// Game(). The fixture points the data folder and the preferences at a temporary directory, starts
// a runtime, loads the catalogues and fills in the state. The benchmarks then go through the
// storage calls, or convert text in memory with SaveGame. Loads write back into the same Global,
// so each benchmark works on the state the previous one left.
struct FullGame {
  FullGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-save-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer, and the
    // folder path is taken from it afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    vx::Folders::SetDataFolder(folder);
    vx::PlayerPrefs::ResetForTests(folder);
    vx::Log::SetLevel(vx::LogLevel::Warning);
    runtime = std::make_unique<vx::Runtime>();
    vx::GameObject* go = vx::GameObject::Create("Global");
    // Kept inactive until planetCount is set and the catalogues are loaded, so the component is
    // never active without them.
    go->SetActive(false);
    global = go->AddComponent<game::Global>();
    global->planetCount = 54;
    std::string error;
    if (!global->LoadCatalogues(std::filesystem::path(VX_SOURCE_DIR) / "data", &error)) std::abort();
    go->SetActive(true);
    global->BasePrefs();
    global->money = 1234567;
    global->satisfaction = 87.35f;
    global->bus.tank = 123.4f;
    global->credit = {20, 20, 0, 20};
    for (int i = 0; i < 8; ++i) global->CreateNewNewsEvent(i * 6, i % 5, i, 8 - i, 3, i % 2);
    // 7 and 54 share no factor, so the 54 values are all different and each planet from 0 to 53 is
    // added once, out of order: 0, 7, 14 and so on, with p = 8 giving 2.
    for (int p = 0; p < 54; ++p) global->AddVisitedPlanet((p * 7) % 54);
    global->trips = 321;
  }
  ~FullGame() {
    // Ends the runtime while its data folder still exists; left to member destruction, it would
    // outlive the folder's removal. The global pointer must not be used after this.
    runtime.reset();
    std::filesystem::remove_all(folder);
    vx::Folders::SetDataFolder({});
  }
  std::filesystem::path folder;
  std::unique_ptr<vx::Runtime> runtime;
  game::Global* global = nullptr;
};

// The function-local static is built on the first call, so setup runs once, and it is destroyed at
// program exit.
FullGame& Game() {
  static FullGame game;
  return game;
}

void BM_Save(benchmark::State& state) {
  game::Global* g = Game().global;
  for (auto _ : state) g->SaveGameToLocalStorage();
  state.counters["bytes"] = static_cast<double>(game::SaveGame::ToText(*g).size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  game::Global* g = Game().global;
  // Puts a save in place before the first timed load, whichever benchmarks ran earlier.
  g->SaveGameToLocalStorage();
  for (auto _ : state) g->StartGameFromLocalStorage();
  // The expected counts match what FullGame adds, 54 planets and 8 events; change them together.
  if (g->GetVisitedPlanetsCount() != 54 || g->newsEvents.size() != 8) state.SkipWithError("load lost data");
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// Both in the same iterations, so disk and cache conditions are shared; the ratio is the answer.
void BM_SaveOverPlainAtomicWrite(benchmark::State& state) {
  game::Global* g = Game().global;
  const std::string bytes = game::SaveGame::ToText(*g);
  // Placed in the folder set as the data folder, so the plain write lands on the same file system.
  const auto plainPath = Game().folder / "plain.txt";
  using Clock = std::chrono::steady_clock;
  // The braces matter: a default-initialised duration would hold an indeterminate value.
  Clock::duration save{}, plain{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g->SaveGameToLocalStorage();
    const auto t1 = Clock::now();
    vx::WriteFileAtomic(plainPath, bytes, nullptr);
    const auto t2 = Clock::now();
    save += t1 - t0;
    plain += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = std::chrono::duration<double, std::micro>(save).count() / n;
  state.counters["plain_write_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
  // Both tick counts use the same clock unit, so it cancels out: 3 ms of saving against 2 ms of
  // plain writing gives 1.5.
  state.counters["save_over_plain"] = static_cast<double>(save.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_SaveOverPlainAtomicWrite)->Unit(benchmark::kMicrosecond);

// Encoding alone, without the disk.
void BM_EncodeAndParse(benchmark::State& state) {
  game::Global* g = Game().global;
  for (auto _ : state) {
    std::string text = game::SaveGame::ToText(*g);
    // Parses into the Global that was just encoded, so the next iteration encodes the reloaded
    // state.
    const bool loaded = game::SaveGame::Load(text, *g, nullptr);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_EncodeAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
