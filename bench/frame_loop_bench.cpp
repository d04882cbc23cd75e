// The frame loop with 10,000 objects, each with one updating component: cost per object per
// frame against the 50 ns budget and against a bare loop of the same virtual calls (measured in
// the same run), and heap allocations per steady-state frame (global operator new counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
std::atomic<long long>& gAllocations = vx::bench::Allocations();
}

namespace {

constexpr int kObjects = 10000;
constexpr double kBudgetNsPerObject = 50.0;

struct Spinner : vx::Component {
  float angle = 0;
  void Update() override { angle += 90.0f * vx::Time::deltaTime(); }
};

struct Populated {
  vx::Runtime rt;
  std::vector<Spinner*> spinners;
  Populated() {
    spinners.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) spinners.push_back(vx::GameObject::Create("obj")->AddComponent<Spinner>());
    for (int i = 0; i < 10; ++i) rt.Frame(1.0f / 30.0f);  // Start has run, lists are at size
  }
};

void BM_RuntimeFrame(benchmark::State& state) {
  Populated world;
  long long allocBefore = gAllocations.load();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) world.rt.Frame(1.0f / 30.0f);
  auto t1 = std::chrono::steady_clock::now();
  long long allocs = gAllocations.load() - allocBefore;
  double frames = static_cast<double>(state.iterations());
  double nsPerObject = std::chrono::duration<double, std::nano>(t1 - t0).count() / frames / kObjects;

  // The reference: the same Update calls in a plain loop, no runtime around them.
  auto r0 = std::chrono::steady_clock::now();
  for (int f = 0; f < static_cast<int>(frames); ++f)
    for (Spinner* s : world.spinners) s->Update();
  auto r1 = std::chrono::steady_clock::now();
  double refNsPerObject = std::chrono::duration<double, std::nano>(r1 - r0).count() / frames / kObjects;
  benchmark::DoNotOptimize(world.spinners.front()->angle);

  state.counters["ns_per_object"] = nsPerObject;
  state.counters["budget_fraction"] = nsPerObject / kBudgetNsPerObject;
  state.counters["vs_bare_loop"] = nsPerObject / refNsPerObject;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
