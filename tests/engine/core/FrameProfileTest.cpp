// The frame profile charges each phase's time to that phase: slow work in one callback shows up
// under its own name and nowhere else.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace vx::test {
namespace {

using namespace std::chrono_literals;

struct Slow : Component {
  FrameProfile::Part slowIn = FrameProfile::kParts;
  void Nap(FrameProfile::Part part) {
    if (part == slowIn) std::this_thread::sleep_for(15ms);
  }
  void Start() override { Nap(FrameProfile::Starts); }
  void FixedUpdate() override { Nap(FrameProfile::FixedSteps); }
  void Update() override { Nap(FrameProfile::Update); }
  void LateUpdate() override { Nap(FrameProfile::LateUpdate); }
};

TEST(FrameProfile, EachPhaseIsChargedWithItsOwnWork) {
  for (FrameProfile::Part part : {FrameProfile::Starts, FrameProfile::FixedSteps, FrameProfile::Update,
                                  FrameProfile::LateUpdate, FrameProfile::Render, FrameProfile::Input}) {
    SCOPED_TRACE(FrameProfile::kNames[part]);
    Runtime rt;
    auto* slow = GameObject::Create("slow")->AddComponent<Slow>();
    slow->slowIn = part;
    if (part == FrameProfile::Render) rt.AddHook(FramePhase::Render, [] { std::this_thread::sleep_for(15ms); });
    if (part == FrameProfile::Input) rt.AddHook(FramePhase::Input, [] { std::this_thread::sleep_for(15ms); });
    rt.Frame(0.02f);  // one fixed step; Start runs in this frame
    const FrameProfile& p = rt.lastFrameProfile();
    EXPECT_GE(p.ms[part], 14.0f);
    for (int other = 0; other < FrameProfile::kParts; ++other)
      if (other != part) EXPECT_LT(p.ms[other], 10.0f) << FrameProfile::kNames[other];
  }
}

}  // namespace
}  // namespace vx::test
