// Animation: track sampling, animator transitions on parameters, clip events (a closing
// animation that removes its window), unscaled time at time scale 0, the clip player, tweens.
#include <gtest/gtest.h>

#include "engine/anim/AnimTracks.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace vx::test {
namespace {

// Builds small objects in code, advances them by fixed steps and compares sampled values, state
// names and event counts with hand-worked numbers. The animator and tween tests move time through
// rt.Frame, while the player test calls Step on its component directly and can so jump over
// several cycles at once. MakeWindow supplies the window that two animator tests share. With 0.1 s
// per frame, a state entered in one frame is sampled at 0 there and has run 0.1 s after the next,
// which is how the expected values are counted.
constexpr float kFrame = 0.1f;

// The interpolation of a key governs the stretch up to the next key, so only the first key carries
// it. Times outside the keys hold the nearest end: -1 gives 0 and 5 gives 10. Ease is t*t*(3 -
// 2t), so 0.25 gives 0.15625 of the way, or 1.5625. Step keeps the first value even at 0.99.
TEST(AnimTrack, SamplesLinearEaseAndStep) {
  struct Case { Interp interp; float t, want; };
  const Case cases[] = {
      {Interp::Linear, -1, 0}, {Interp::Linear, 0.25f, 2.5f}, {Interp::Linear, 5, 10},
      {Interp::Ease, 0.25f, 10 * (0.0625f * (3 - 0.5f))}, {Interp::Ease, 0.5f, 5},
      {Interp::Step, 0.99f, 0},
  };
  for (const auto& c : cases) {
    AnimationTrack tr{{}, {}, {{0, 0, c.interp}, {1, 10}}};
    EXPECT_NEAR(tr.Sample(c.t), c.want, 1e-5f) << static_cast<int>(c.interp) << " t=" << c.t;
  }
}

// A window that fades in when "open" is set and fades out and removes itself when cleared.
struct Window {
  GameObject* go;
  Animator* animator;
  CanvasGroup* group;
};

// The caller owns the counter and must keep it alive as long as the window, because the closing
// event writes through the pointer. After that event has run, all three pointers in the returned
// Window dangle.
Window MakeWindow(int* closedEvents) {
  Window w;
  w.go = GameObject::Create("window");
  w.go->AddComponent<RectTransform>();
  w.group = w.go->AddComponent<CanvasGroup>();
  w.group->alpha = 0;
  auto opening = std::make_shared<AnimationClip>("opening");
  opening->AddTrack("", AnimTracks::CanvasGroupAlpha(), {{0, 0}, {0.5f, 1}});
  opening->AddTrack("", AnimTracks::AnchoredPosition(1), {{0, -100, Interp::Ease}, {0.5f, 0}});
  auto closing = std::make_shared<AnimationClip>("closing");
  closing->AddTrack("", AnimTracks::CanvasGroupAlpha(), {{0, 1}, {0.3f, 0}});
  // The event captures this copy of the pointer by value, since the local w is gone by the time
  // the event runs.
  GameObject* go = w.go;
  closing->AddEvent(0.3f, [go, closedEvents] {
    ++*closedEvents;
    Destroy(go);  // "DestroyThis" at the end of the closing animation
  });
  w.animator = w.go->AddComponent<Animator>();
  // The "*" transition can start from whichever state is current, while "closing" is reached only
  // from "open", so a window that was never opened does not run its closing event.
  w.animator->AddState("idle", std::make_shared<AnimationClip>("idle"))
      .AddState("open", opening)
      .AddState("closing", closing)
      .AddTransition("*", "open", {{AnimatorCondition::If, "open"}})
      .AddTransition("open", "closing", {{AnimatorCondition::IfNot, "open"}});
  return w;
}

TEST(AnimatorTest, TransitionsOnParametersAndRunsEvents) {
  Runtime rt;
  int closed = 0;
  Window w = MakeWindow(&closed);
  // The Ref turns false once the object is destroyed, so the end of the window can be tested
  // without touching the raw w.go.
  Ref<GameObject> alive(w.go);
  rt.Frame(kFrame);
  EXPECT_EQ(w.animator->currentState(), "idle");
  EXPECT_FALSE(w.animator->GetBool("open"));
  w.animator->SetBool("open", true);
  rt.Frame(kFrame);  // enters "open" at time 0
  EXPECT_EQ(w.animator->currentState(), "open");
  EXPECT_FLOAT_EQ(w.group->alpha, 0);
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  // Two frames after entry the clip is at 0.2 of 0.5 s, so t is 0.4. Alpha is linear and equals t;
  // the position is eased: 0.16 * 2.2 = 0.352, which puts y at -64.8.
  EXPECT_NEAR(w.group->alpha, 0.4f, 1e-5f);
  EXPECT_NEAR(w.go->GetComponent<RectTransform>()->anchoredPosition.y, -100 + 100 * (0.16f * (3 - 0.8f)), 1e-3f);
  for (int i = 0; i < 5; ++i) rt.Frame(kFrame);
  EXPECT_FLOAT_EQ(w.group->alpha, 1);  // holds the end of a once clip
  EXPECT_EQ(w.animator->currentState(), "open");  // "any state" does not restart itself

  w.animator->SetBool("open", false);
  rt.Frame(kFrame);
  EXPECT_EQ(w.animator->currentState(), "closing");
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  // Closing was entered at time 0 and has run 0.2 s, still short of the event at 0.3 s.
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(alive);
  rt.Frame(kFrame);  // reaches 0.3 s: the event runs once and the window goes
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(alive);
}

TEST(AnimatorTest, IntegerConditionsAndExitTime) {
  Runtime rt;
  GameObject* go = GameObject::Create("a");
  auto* an = go->AddComponent<Animator>();
  auto shortClip = std::make_shared<AnimationClip>("short");
  // The clip has no tracks to give it a duration, so its length is set by hand; the exit-time
  // transition below depends on it.
  shortClip->SetLength(0.25f);
  an->AddState("a", std::make_shared<AnimationClip>("a"))
      .AddState("b", shortClip)
      .AddState("c", std::make_shared<AnimationClip>("c"))
      .AddTransition("a", "b", {{AnimatorCondition::Greater, "level", 2}})
      .AddTransition("b", "c", {}, /*exitTime=*/true);
  an->SetInteger("level", 2);
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  EXPECT_EQ(an->currentState(), "a");
  an->SetInteger("level", 3);
  rt.Frame(kFrame);
  EXPECT_EQ(an->currentState(), "b");
  EXPECT_EQ(an->GetInteger("level"), 3);
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  EXPECT_EQ(an->currentState(), "b");  // 0.2 of 0.25 s
  rt.Frame(kFrame);                    // ends
  // The state is checked only after this second frame, so the test does not fix which of the two
  // frames leaves "b".
  rt.Frame(kFrame);
  EXPECT_EQ(an->currentState(), "c");
  // Asking for an unknown state is reported by the return value.
  EXPECT_FALSE(an->Play("nope"));
}

TEST(AnimatorTest, UnscaledModeRunsAtTimeScaleZero) {
  for (auto mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
    Runtime rt;
    int closed = 0;
    Window w = MakeWindow(&closed);
    w.animator->updateMode = mode;
    w.animator->SetBool("open", true);
    Time::SetTimeScale(0);  // a window that pauses the game
    for (int i = 0; i < 4; ++i) rt.Frame(kFrame);
    // The first of the four frames enters "open" at time 0 and the other three add 0.3 of 0.5 s,
    // so alpha is 0.6. In normal mode the scaled step is 0 and alpha stays at its starting value.
    float want = mode == AnimatorUpdateMode::UnscaledTime ? 0.6f : 0.0f;
    EXPECT_NEAR(w.group->alpha, want, 1e-5f) << static_cast<int>(mode);
  }
}

TEST(AnimationPlayer, LoopsRunEventsEveryCycleAndPlaysByName) {
  Runtime rt;
  GameObject* go = GameObject::Create("pulse");
  GameObject* child = GameObject::Create("icon", go);
  auto* anim = go->AddComponent<Animation>();
  // Playback must begin with the explicit Play below, so that the times passed to Step are the
  // whole of the elapsed time.
  anim->playAutomatically = false;
  int ticks = 0;
  auto pulse = std::make_shared<AnimationClip>("pulse", WrapMode::Loop);
  // The track path names the child object, so the scale changes on "icon" and not on the object
  // that holds the player.
  pulse->AddTrack("icon", AnimTracks::UniformScale(), {{0, 1}, {0.5f, 2}, {1, 1}});
  pulse->AddEvent(0.5f, [&] { ++ticks; });
  anim->AddClip(std::make_shared<AnimationClip>("still"));
  anim->AddClip(pulse);
  EXPECT_FALSE(anim->Play("none"));
  EXPECT_TRUE(anim->Play("pulse"));
  // A quarter second is halfway between the keys 1 and 2, hence scale 1.5; the event at 0.5 has
  // not been reached.
  anim->Step(0.25f);
  EXPECT_NEAR(child->transform()->localScale().x, 1.5f, 1e-5f);
  // One large step must still run the event once for each cycle crossed: time goes from 0.25 to
  // 2.25.
  anim->Step(2.0f);  // passes 0.5, 1.5 and lands at 0.25 of the third cycle
  EXPECT_EQ(ticks, 2);
  EXPECT_NEAR(anim->playback().time(), 0.25f, 1e-5f);
  EXPECT_TRUE(anim->IsPlaying("pulse"));
}

TEST(TweenTest, RunsToTheEndThenRemovesItself) {
  Runtime rt;
  GameObject* go = GameObject::Create("t");
  std::vector<float> values;
  bool done = false;
  Ref<Tween> tween = Tween::Start(go, 0, 10, 0.2f, [&](float v) { values.push_back(v); }, Interp::Linear,
                                  /*unscaled=*/true, [&] { done = true; });
  // The tween was started unscaled, so it has to advance although game time stands still.
  Time::SetTimeScale(0);
  for (int i = 0; i < 4; ++i) rt.Frame(kFrame);
  // Fatal, because values[1] is read below. The 0.2 s tween reports 0, 5 and 10 at 0.1 s steps,
  // and the fourth frame leaves time for its removal.
  ASSERT_GE(values.size(), 3u);
  EXPECT_FLOAT_EQ(values.front(), 0);
  EXPECT_NEAR(values[1], 5, 1e-4f);
  EXPECT_FLOAT_EQ(values.back(), 10);
  EXPECT_TRUE(done);
  EXPECT_FALSE(tween);
}

}  // namespace
}  // namespace vx::test
