// The physics step with 200 dynamic boxes settling on a ground plus one jointed pair: cost of
// one step as a fraction of the 20 ms fixed step it must fit in, for a pile in motion (the
// first second) and at rest (boxes touching, contacts stable).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Builds a fixed scene in Pile and times its fixed steps under Google Benchmark. One benchmark
// steps a newly built pile through its fall. The other settles a single pile first and then times
// one step per iteration. Both add up steady_clock time around Step themselves and hand the totals
// to Report, which turns them into counters.
constexpr int kBoxes = 200;
constexpr double kBudgetMs = 20.0;

struct Pile {
  // Declared as a member so that it is constructed before the constructor body creates objects;
  // world() later finds the physics world through its active scene.
  vx::Runtime rt;
  Pile() {
    vx::GameObject* ground = vx::GameObject::Create("ground");
    // With a height of 1, the centre at -0.5 puts the top face at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<vx::BoxCollider>()->size = {100, 1, 100};
    for (int i = 0; i < kBoxes; ++i) {
      vx::GameObject* g = vx::GameObject::Create("box");
      // Integer division lays out four layers of 10 by 5. Box 137 has column 7, layer 2 and row 3,
      // so it starts at x 3.5, y 3.4, z 1.5.
      g->transform()->SetPosition(
          {float(i % 10) * 1.5f - 7, 1.0f + float(i / 50) * 1.2f, float((i / 10) % 5) * 1.5f - 3});
      g->AddComponent<vx::BoxCollider>();
      g->AddComponent<vx::Rigidbody>();
    }
    vx::GameObject* swing = vx::GameObject::Create("Swing");
    swing->transform()->SetPosition({30, 20, 0});
    swing->AddComponent<vx::BoxCollider>();
    auto* carrier = swing->AddComponent<vx::Rigidbody>();
    carrier->isKinematic = true;
    vx::GameObject* model = vx::GameObject::Create("model");
    model->transform()->SetPosition({30, 5, 0});
    model->AddComponent<vx::BoxCollider>();
    auto* joint = swing->AddComponent<vx::ConfigurableJoint>();
    joint->connectedBody = model->AddComponent<vx::Rigidbody>();
    joint->xMotion = joint->yMotion = joint->zMotion = vx::JointMotion::Locked;
  }
  vx::PhysicsWorld& world() { return vx::Physics::WorldOf(rt.activeScene()); }
};

// For example, 0.1 s over 50 steps gives 2 ms per step and a fraction of 0.1. The step count must
// not be zero.
void Report(benchmark::State& state, double seconds, double steps) {
  double ms = seconds * 1000.0 / steps;
  state.counters["ms_per_step"] = ms;
  state.counters["fraction_of_fixed_step"] = ms / kBudgetMs;
}

// Each iteration needs its own pile, because one second of stepping leaves the boxes moved.
// Building and destroying it happen with the benchmark's timer paused.
void BM_StepPileInMotion(benchmark::State& state) {
  double total = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pile = std::make_unique<Pile>();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) pile->world().Step(0.02f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    steps += 50;
    state.PauseTiming();
    pile.reset();
    state.ResumeTiming();
  }
  Report(state, total, steps);
}
BENCHMARK(BM_StepPileInMotion)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StepPileAtRest(benchmark::State& state) {
  Pile pile;
  for (int i = 0; i < 250; ++i) pile.world().Step(0.02f);  // 5 s: settled
  // Read once after settling and before the timed loop, so the count describes the starting state.
  state.counters["touching_pairs"] = double(pile.world().contactPairCount());
  double total = 0, steps = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pile.world().Step(0.02f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
  }
  Report(state, total, steps);
}
BENCHMARK(BM_StepPileAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
