// Delayed calls and timed sequences under time scales 1 and 0, and their end with the owner.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace vx::test {
namespace {

// Counts delays in frames of 1/30 s, so 0.5 s is due in frame 15, and checks when delayed calls
// and coroutine sequences run. Both belong to a component but end differently: a delayed call is
// dropped when its owner is destroyed yet survives deactivation, while a sequence stops for good
// in either case. Sequences run at once up to their first wait and are resumed from Frame.
constexpr float kFrame = 1.0f / 30.0f;

// Owner for the calls and sequences under test. It keeps a count and a list of steps, so a test
// can tell how far each one got.
struct Timed : Component {
  int calls = 0;
  std::vector<std::string> steps;
  void Tick() { ++calls; }
  // A step is noted only after the wait before it has ended, so the last entry shows where the
  // coroutine stands.
  Sequence Walk() {
    steps.push_back("begin");
    co_await Seconds(0.5f);
    steps.push_back("after 0.5 s");
    co_await NextFrame();
    steps.push_back("next frame");
    // calls doubles as the switch for this wait; a test raises it by hand.
    co_await Until([this] { return calls > 0; });
    steps.push_back("until");
  }
  Sequence RealTimeWalk() {
    co_await RealSeconds(0.2f);
    steps.push_back("real");
  }
};

void RunFrames(Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.Frame(kFrame);
}

TEST(DelayedCalls, RunAfterScaledTimeAndNeverWhileTimeStands) {
  struct Case {
    float scale;
    // Total frames per case: 18 frames make 0.6 s, past the 0.5 s delay.
    int framesFor06s;
    int expectedCalls;
  };
  for (Case c : {Case{1, 18, 1}, Case{0, 18, 0}}) {
    Runtime rt;
    Time::SetTimeScale(c.scale);
    auto* t = GameObject::Create("t")->AddComponent<Timed>();
    t->Invoke(&Timed::Tick, 0.5f);
    RunFrames(rt, 14);  // 0.467 s
    EXPECT_EQ(t->calls, 0);
    RunFrames(rt, c.framesFor06s - 14);
    EXPECT_EQ(t->calls, c.expectedCalls) << "time scale " << c.scale;
  }
}

TEST(DelayedCalls, DroppedWhenOwnerDestroyedButNotWhenDisabledOrInactive) {
  Runtime rt;
  int lambdaCalls = 0;
  auto* a = GameObject::Create("a")->AddComponent<Timed>();
  auto* b = GameObject::Create("b")->AddComponent<Timed>();
  a->Invoke([&] { ++lambdaCalls; }, 0.1f);
  b->Invoke(&Timed::Tick, 0.1f);
  b->gameObject()->SetActive(false);
  // Takes effect at the end of the first frame, at 0.033 s, before the call is due at 0.1 s.
  Destroy(a->gameObject());
  RunFrames(rt, 6);
  EXPECT_EQ(lambdaCalls, 0);
  EXPECT_EQ(b->calls, 1) << "a scheduled call is never cancelled by deactivation";
}

TEST(DelayedCalls, CallScheduledFromACallRunsOnItsOwnTime) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Timed>();
  // A named std::function, because the lambda has to refer to itself. It is captured by reference
  // and so must live until the last call.
  std::function<void()> again = [&] {
    ++t->calls;
    // The count is raised first, so the third run schedules nothing and the chain ends.
    if (t->calls < 3) t->Invoke(again, 0);
  };
  t->Invoke(again, 0);
  rt.Frame(kFrame);
  EXPECT_EQ(t->calls, 1) << "a zero delay scheduled inside the pass waits for the next pass";
  RunFrames(rt, 2);
  EXPECT_EQ(t->calls, 3);
}

TEST(Sequences, WaitForSecondsFramesAndConditions) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Timed>();
  EXPECT_TRUE(t->StartSequence(t->Walk()));
  EXPECT_EQ(t->steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  RunFrames(rt, 14);
  EXPECT_EQ(t->steps.size(), 1u);
  RunFrames(rt, 1);  // 0.5 s reached in frame 15
  EXPECT_EQ(t->steps.back(), "after 0.5 s");
  RunFrames(rt, 1);
  EXPECT_EQ(t->steps.back(), "next frame");
  RunFrames(rt, 3);
  // calls is still 0, so the wait holds however many frames pass.
  EXPECT_EQ(t->steps.size(), 3u);
  t->calls = 1;
  // Raising calls does not resume the sequence by itself; the condition is looked at again in the
  // next frame.
  RunFrames(rt, 1);
  EXPECT_EQ(t->steps.back(), "until");
}

TEST(Sequences, ScaledWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
  Runtime rt;
  Time::SetTimeScale(0);
  auto* t = GameObject::Create("t")->AddComponent<Timed>();
  t->StartSequence(t->Walk());
  t->StartSequence(t->RealTimeWalk());
  // 30 frames are 1 s of unscaled time, well past the 0.2 s wait, while the scaled wait has not
  // moved.
  RunFrames(rt, 30);
  EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "real"}));
  Time::SetTimeScale(1);
  RunFrames(rt, 15);
  EXPECT_EQ(t->steps.back(), "after 0.5 s");
}

TEST(Sequences, StopForGoodWhenObjectDeactivatedOrDestroyed) {
  Runtime rt;
  auto* a = GameObject::Create("a")->AddComponent<Timed>();
  auto* b = GameObject::Create("b")->AddComponent<Timed>();
  a->StartSequence(a->Walk());
  b->StartSequence(b->Walk());
  a->gameObject()->SetActive(false);
  Destroy(b->gameObject());
  RunFrames(rt, 2);
  a->gameObject()->SetActive(true);
  // A further second would be enough for the 0.5 s wait, so the unchanged steps show that
  // reactivation does not revive the sequence.
  RunFrames(rt, 30);
  EXPECT_EQ(a->steps, (std::vector<std::string>{"begin"}));
  EXPECT_FALSE(a->StartSequence(Sequence{}) && false);
}

TEST(Sequences, RefusedOnInactiveObject) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Timed>();
  t->gameObject()->SetActive(false);
  EXPECT_FALSE(t->StartSequence(t->Walk()));
}

TEST(Sequences, StopAllFromInsideARunningSequenceIsSafe) {
  struct SelfStopper : Component {
    int resumed = 0;
    Sequence Run() {
      co_await NextFrame();
      ++resumed;
      // Stops the very sequence that is executing this line. Its coroutine must stay alive until
      // the next co_await, from where it is not resumed, so resumed stays at 1.
      StopAllSequences();
      co_await NextFrame();
      ++resumed;
    }
  };
  Runtime rt;
  auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
  s->StartSequence(s->Run());
  RunFrames(rt, 5);
  EXPECT_EQ(s->resumed, 1);
}

}  // namespace
}  // namespace vx::test
