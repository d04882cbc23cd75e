// The launch pads and the small behaviours of the route's scenery, each on a small fixture.
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimTracks.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/route/Blink.h"
#include "game/route/Bus.h"
#include "game/route/Exhaust.h"
#include "game/route/RocketLauncher_A.h"
#include "game/route/RocketLauncher_B.h"
#include "game/route/RocketLight.h"
#include "game/route/RootsNature.h"
#include "game/route/Rotate.h"
#include "game/route/ShowEnterTrigger.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

// Runs each piece of scenery on a few bare objects built by hand, stepping the runtime frame by
// frame and checking the visible result on either side of each moment it should change. The
// helpers build a rocket that counts its lift-offs and a bus at a given speed, and press the fire
// key. Frames are 1/30 s, so the times in the tests are frame counts. Behaviours that follow a bus
// need it made before the frame that starts them, and removed before a case that expects none.
class SceneryTest : public RouteTest {
 protected:
  static vx::GameObject* Part(const char* name, vx::GameObject* parent) {
    return vx::GameObject::Create(name, parent);
  }
  // One press of "Fire1" (its key), lasting one frame.
  void Fire() {
    // The frame between press and release is what lets the pads see the key. It also counts
    // towards the test's clock: 0.3 s, a press and another 0.3 s put the second press's end one
    // frame late.
    vx::Input::SetKey("Space", true);
    Frames(1);
    vx::Input::SetKey("Space", false);
  }
  // A lift-off clip whose start is counted, so a test sees each launch's step 2.
  static vx::GameObject* Anim(vx::GameObject* parent, int* lifts) {
    vx::GameObject* rocket = Part("Rocket", parent);
    // The one track moves the rocket's local y from 0 to 200 over 4 s. The event at time 0 fires
    // when the clip begins, and it writes through the caller's counter, which must outlive the
    // rocket.
    auto clip = std::make_shared<vx::AnimationClip>("liftOff");
    clip->AddTrack("", vx::AnimTracks::LocalPosition(1), {{0, 0}, {4, 200}});
    clip->AddEvent(0, [lifts] { ++*lifts; });
    auto* a = rocket->AddComponent<vx::Animation>();
    // Without this the clip could start by itself and the counter would no longer show what the
    // pad launched.
    a->playAutomatically = false;
    a->AddClip(clip);
    return rocket;
  }
  Bus* MakeBus(float speed) {
    vx::GameObject* go = vx::GameObject::Create("Swing");
    go->SetTag("bus");
    Bus* bus = go->AddComponent<Bus>();
    bus->speed = speed;
    return bus;
  }
};

TEST_F(SceneryTest, PadBRunsOverlappingLaunchesEachEndingWithTheBangAndTheFlamesOut) {
  vx::GameObject* pad = Part("PadB", nullptr);
  int lifts = 0;
  auto* b = pad->AddComponent<RocketLauncher_B>();
  vx::GameObject* flames = Part("Flames", pad);
  vx::GameObject* smoke = Part("Smoke", pad);
  vx::GameObject* flash = Part("Flash", pad);
  vx::GameObject* bang = Part("Bang", pad);
  b->engineFlames = flames;
  b->SmokeParticles = smoke;
  b->Explosion = flash;
  b->ExplosionAudio = bang;
  b->LauncherAnim = Anim(pad, &lifts);
  Frames(1);
  // The pad hides its parts when it starts, so they must be assigned before the first frame.
  for (vx::GameObject* o : {flames, smoke, flash, bang}) EXPECT_FALSE(o->activeSelf()) << o->name();

  Fire();  // t = 0
  EXPECT_TRUE(flames->activeSelf() && smoke->activeSelf() && flash->activeSelf());
  EXPECT_FALSE(bang->activeSelf());
  Seconds(0.3f);
  Fire();  // t = 0.33: the second launch, while the first still ignites
  Seconds(0.3f);  // t = 0.67
  EXPECT_EQ(lifts, 1) << "the first rocket lifted off after 0.5 s, the second not yet";
  Seconds(0.3f);  // t = 1.0
  EXPECT_EQ(lifts, 2);
  Seconds(3.6f);  // t = 4.6: the first bang is due at 4.7
  EXPECT_FALSE(bang->activeSelf());
  EXPECT_TRUE(flames->activeSelf());
  Seconds(0.2f);  // t = 4.8
  EXPECT_TRUE(bang->activeSelf()) << "first launch ended";
  EXPECT_FALSE(flames->activeSelf());
  // Undo the first ending: the second launch must end on its own.
  bang->SetActive(false);
  // With the bang hidden and the flames lit again, only the second launch's own ending can bring
  // the expected state back. A pad that kept a single timer for all launches would fail here.
  flames->SetActive(true);
  Seconds(0.3f);  // t = 5.1, past the second bang at 5.03
  EXPECT_TRUE(bang->activeSelf()) << "second launch ended";
  EXPECT_FALSE(flames->activeSelf());
  EXPECT_EQ(lifts, 2);
}

TEST_F(SceneryTest, PadAIgnitesAtOnceAndLiftsOffHalfASecondLaterWithoutPresses) {
  vx::GameObject* pad = Part("PadA", nullptr);
  int lifts = 0;
  auto* a = pad->AddComponent<RocketLauncher_A>();
  vx::GameObject* flames = Part("Flames", pad);
  vx::GameObject* smoke = Part("Smoke", pad);
  a->engineFlames = flames;
  a->SmokeParticles = smoke;
  vx::GameObject* rocket = Anim(pad, &lifts);
  a->LauncherAnim = rocket;
  Seconds(2);
  EXPECT_EQ(lifts, 0) << "nothing without a press";
  EXPECT_FALSE(flames->activeSelf());
  Fire();
  EXPECT_TRUE(flames->activeSelf() && smoke->activeSelf());
  // With the press's own frame this is 0.43 s after ignition, and the next wait makes it 0.63 s,
  // so the two checks enclose the lift-off at 0.5 s.
  Seconds(0.4f);
  EXPECT_EQ(lifts, 0);
  Seconds(0.2f);
  EXPECT_EQ(lifts, 1);
  Seconds(2);
  // The clip has run for about 2.1 s of its 4 s, which on a straight line between the keys is a
  // height of about 107. The bound of 50 leaves ample room.
  EXPECT_GT(rocket->transform()->localPosition().y, 50) << "the rocket climbs along its keys";
  EXPECT_TRUE(flames->activeSelf()) << "pad A leaves its flames burning";
}

TEST_F(SceneryTest, RocketLightFollowsTheBusSpeedAndGlowsSteadyWithoutABus) {
  struct Case { bool bus; float speed, range, intensity; };
  // With a bus, range is 0.075 and intensity 0.25 of its speed: 40 gives 3 and 10, 101 gives 7.575
  // and 25.25, so neither is capped at 100. Without a bus both are fixed values, not zero.
  for (const Case& c : {Case{false, 0, 2.34f, 1.8f}, Case{true, 40, 3, 10}, Case{true, 0, 0, 0}, Case{true, 101, 7.575f, 25.25f}}) {
    SCOPED_TRACE(c.speed);
    if (c.bus) MakeBus(c.speed);
    vx::GameObject* go = Part("RocketGlow", nullptr);
    // The starting values of 5 match no case, so a light that was never updated fails.
    auto* light = go->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor::White(), 5, 5);
    go->AddComponent<RocketLight>();
    Frames(2);
    EXPECT_NEAR(light->range, c.range, 1e-4f);
    EXPECT_NEAR(light->intensity, c.intensity, 1e-4f);
    vx::Destroy(go);
    // A bus left over would be found by the next case and set its glow.
    if (Bus* b = vx::FindObjectOfType<Bus>()) vx::Destroy(b->gameObject());
    Frames(1);
  }
}

TEST_F(SceneryTest, RotateTurnsWithTheThrottleAndBackwardsWithoutABus) {
  constexpr float kMax = 30;
  for (bool withBus : {false, true}) {
    SCOPED_TRACE(withBus ? "bus" : "no bus");
    Bus* bus = withBus ? MakeBus(0) : nullptr;
    vx::GameObject* mill = Part("Windmill", nullptr);
    mill->AddComponent<Rotate>()->maxSpeed = kMax;
    Frames(1);  // starts (and turns once)
    // The heading is taken after the starting frame, because that frame already turns the mill and
    // would add to the measured second.
    const vx::Vec3 before = mill->transform()->forward();
    const float from = std::atan2(before.x, before.z);
    Seconds(1);
    const vx::Vec3 f = mill->transform()->forward();
    // The change of heading about the vertical axis, in degrees. At 30 degrees per second the
    // expected turns are -30 without a bus and 15 at scale 0.5, small enough not to wrap past 180
    // from a mill that starts unrotated.
    const float turned = (std::atan2(f.x, f.z) - from) * 57.29578f;
    const float scale = bus ? bus->speedScale : -1.0f;
    if (bus) {
      EXPECT_EQ(scale, 0.5f) << "no throttle";
    }
    EXPECT_NEAR(turned, kMax * scale, 0.5f);
    vx::Destroy(mill);
    if (bus) vx::Destroy(bus->gameObject());
    Frames(1);
  }
}

TEST_F(SceneryTest, RootsAppearAfterTwoSecondsWitherAtFiveAndAreGoneAtSixAndAHalf) {
  vx::GameObject* nature = Part("Roots", nullptr);
  // Held inactive while the roots are added, so that enabling it later starts the cycle with a
  // complete list.
  nature->SetActive(false);
  std::vector<vx::Animator*> anims;
  auto* roots = nature->AddComponent<RootsNature>();
  for (int i = 0; i < 2; ++i) {
    vx::GameObject* root = Part(i == 0 ? "RootA" : "RootB", nature);
    vx::GameObject* model = Part("Model", root);
    auto* anim = model->AddComponent<vx::Animator>();
    anim->AddState("grow", std::make_shared<vx::AnimationClip>("grow"));
    anim->AddState(RootsNature::kWitherState, std::make_shared<vx::AnimationClip>("wither"));
    anims.push_back(anim);
    root->SetActive(false);
    roots->roots.push_back(root);
  }
  nature->SetActive(true);  // enabled: t = 0
  struct Check { float at; bool shown; bool withering; };
  float t = 0;
  // Each change, at 2, 5 and 6.5 s, is checked 0.1 s before and after.
  for (const Check& c : {Check{1.9f, false, false}, Check{2.1f, true, false}, Check{4.9f, true, false},
                         Check{5.1f, true, true}, Check{6.4f, true, true}, Check{6.6f, false, true}}) {
    // The table holds absolute times, so only the difference from the last check is stepped.
    Seconds(c.at - t);
    t = c.at;
    SCOPED_TRACE(c.at);
    for (size_t i = 0; i < roots->roots.size(); ++i) {
      EXPECT_EQ(roots->roots[i].Get()->activeSelf(), c.shown);
      // The animator is asked only while its root is shown; the withering value of the last row is
      // not checked.
      if (c.shown) {
        EXPECT_EQ(anims[i]->IsInState(RootsNature::kWitherState), c.withering);
      }
    }
  }
  // This ends at 11.6 s. A cycle that began again at 6.5 s would be 5.1 s in and showing its
  // roots.
  Seconds(5);
  EXPECT_FALSE(roots->roots[0].Get()->activeSelf()) << "one cycle per enabling";
}

TEST_F(SceneryTest, BlinkTogglesItsLightEveryPeriod) {
  vx::GameObject* beacon = Part("Beacon", nullptr);
  auto* light = beacon->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor::White(), 3, 20);
  auto* blink = beacon->AddComponent<Blink>();
  // Despite its name this is the time in seconds between toggles: the light goes off at 0.5, on at
  // 1.0, off at 1.5 and on at 2.0.
  blink->frequency = 0.5f;
  blink->light = light;
  struct Check { float at; bool on; };
  float t = 0;
  for (const Check& c : {Check{0.4f, true}, Check{0.6f, false}, Check{0.9f, false}, Check{1.1f, true},
                         Check{1.6f, false}, Check{2.1f, true}}) {
    Seconds(c.at - t);
    t = c.at;
    EXPECT_EQ(light->enabled(), c.on) << "at " << c.at;
  }
}

TEST_F(SceneryTest, ExhaustLimitIsTheBusSpeedTruncated) {
  Bus* bus = MakeBus(0);
  vx::GameObject* pipe = Part("Exhaust", bus->gameObject());
  auto* ps = pipe->AddComponent<vx::ParticleSystem>();
  pipe->AddComponent<Exhaust>();
  struct Case { float speed; int limit; };
  // 37.9 gives 37 and 99.99 gives 99, so nothing is rounded up, and a reversing bus at -3.5 gives
  // 0, not -3. Going from 120 to -3.5 also requires that particles already alive are removed.
  for (const Case& c : {Case{0, 0}, Case{37.9f, 37}, Case{99.99f, 99}, Case{120, 120}, Case{-3.5f, 0}}) {
    bus->speed = c.speed;
    Frames(1);
    EXPECT_EQ(ps->maxParticles, c.limit) << c.speed;
    Frames(1);  // the system applies a new limit at its next step
    EXPECT_GE(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), c.limit) << c.speed;
  }
  vx::Destroy(bus->gameObject(), 0);
  Frames(1);
}

TEST_F(SceneryTest, ShowEnterTriggerShowsItsObjectForTheDrivenBodyOnly) {
  struct Case { const char* tag; bool shown; };
  // "busDirect" begins with "bus", so this case holds the trigger to an exact match of the tag.
  for (const Case& c : {Case{"bus", true}, Case{"busDirect", false}, Case{"car", false}, Case{"", false}}) {
    SCOPED_TRACE(c.tag);
    vx::GameObject* gate = Part("Arrival", nullptr);
    vx::GameObject* sign = Part("Welcome", gate);
    auto* trigger = gate->AddComponent<ShowEnterTrigger>();
    trigger->showObject = sign;
    Frames(1);
    EXPECT_FALSE(sign->activeSelf()) << "hidden at start";
    vx::GameObject* body = Part("Body", nullptr);
    body->SetTag(c.tag);
    auto* collider = body->AddComponent<vx::SphereCollider>();
    // The callback is called directly, so no physics step or overlap is needed and the tag of the
    // collider's object alone decides.
    trigger->OnTriggerEnter(*collider);
    EXPECT_EQ(sign->activeSelf(), c.shown);
    vx::Destroy(gate);
    vx::Destroy(body);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
