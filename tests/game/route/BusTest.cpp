// The bus: steering rules, the force ramp, the reverse limiter, the steering modes, the galaxy
// machine, the push through the physics body, and what a hit does.
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/route/Bus.h"
#include "game/route/BusCollision.h"
#include "game/route/GalaxyMachine.h"
#include "game/route/UIRoute.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

class BusTest : public RouteTest {
 protected:
  // A bus that is not started: ControlBus runs on the speed the test sets.
  Bus* MakeBus(float maxForce = 100, float force = 10) {
    vx::GameObject* go = vx::GameObject::Create("Swing");
    auto* bus = go->AddComponent<Bus>();
    bus->maxForce = maxForce;
    bus->force = force;
    return bus;
  }
};

TEST_F(BusTest, SteeringButtonsFollowTheFirstPressedSide) {
  // (left?, pressed?) events and the steer value after each.
  struct Case {
    std::vector<std::pair<bool, bool>> events;
    int steer;
  };
  const std::vector<Case> cases = {
      {{{true, true}}, -1},
      {{{false, true}}, 1},
      {{{false, true}, {true, true}}, 1},                  // left while right is held: nothing
      {{{false, true}, {true, true}, {false, false}}, 0},  // releasing right straightens although left is held
      {{{true, true}, {false, false}}, -1},                // releasing the side not held: nothing
      {{{true, true}, {true, false}, {false, true}}, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Bus* bus = MakeBus();
    for (auto [left, pressed] : cases[i].events) left ? bus->SteerLeft(pressed) : bus->SteerRight(pressed);
    EXPECT_EQ(bus->steer, cases[i].steer) << "case " << i;
  }
}

TEST_F(BusTest, ForceRampsByForcePerThrottleFrameUpToMaxForceAndNeverFalls) {
  Bus* bus = MakeBus(100, 10);
  bus->ControlBus(1, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 10);  // the first frame pushes with force x 1
  for (int i = 1; i < 10; ++i) bus->ControlBus(1, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 100);  // after maxForce / force frames: maxForce
  bus->ControlBus(1, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 100);
  bus->ControlBus(0, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 0);
  EXPECT_FLOAT_EQ(bus->currentForce, 100);
  bus->ControlBus(0.5f, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 50);
}

TEST_F(BusTest, NoThrottleBeforeAnyLeavesTheForceAtZeroAndSteeringPushesAcross) {
  Bus* bus = MakeBus();
  bus->ControlBus(0, 0.5f);
  EXPECT_FLOAT_EQ(bus->change().x, 0);
  EXPECT_FLOAT_EQ(bus->change().z, -40);  // right pushes towards -z
  EXPECT_EQ(bus->speedstate(), SpeedState::normal);
  EXPECT_FLOAT_EQ(bus->speedScale, 0.5f);
}

TEST_F(BusTest, FullThrottleAtHalfMaxForceSpeedKeepsTheStateAndStillPushes) {
  Bus* bus = MakeBus(100, 10);
  bus->ControlBus(0.7f, 0);
  EXPECT_EQ(bus->speedstate(), SpeedState::forward);
  EXPECT_FLOAT_EQ(bus->speedScale, 0.7f);
  bus->speed = 50;  // = maxForce x 0.5
  bus->ControlBus(1, 0);
  EXPECT_EQ(bus->speedstate(), SpeedState::forward);
  EXPECT_FLOAT_EQ(bus->speedScale, 0.7f);
  EXPECT_FLOAT_EQ(bus->change().x, 20);
  bus->ControlBus(0, 0);
  EXPECT_EQ(bus->speedstate(), SpeedState::normal);
  EXPECT_FLOAT_EQ(bus->speedScale, 0.5f);
}

TEST_F(BusTest, ReverseLimiterCutsAfterHundredFramesAndForwardDrivingWorksItBack) {
  Bus* bus = MakeBus(100, 100);
  bus->speed = -5;  // rolling backwards
  for (int frame = 1; frame <= 100; ++frame) {
    bus->ControlBus(-1, 0);
    ASSERT_FLOAT_EQ(bus->change().x, -100) << "frame " << frame;
  }
  bus->ControlBus(-1, 0);
  EXPECT_FLOAT_EQ(bus->change().x, 0);  // the 101st
  EXPECT_FLOAT_EQ(bus->backwardsLocker(), 101);
  for (int i = 0; i < 5; ++i) bus->ControlBus(-1, 0);
  EXPECT_FLOAT_EQ(bus->backwardsLocker(), 102);  // stops growing
  EXPECT_EQ(bus->speedstate(), SpeedState::backwards);
  bus->speed = 5;  // now moving forward, below half of maxForce
  bus->ControlBus(1, 0);
  bus->ControlBus(1, 0);
  EXPECT_FLOAT_EQ(bus->backwardsLocker(), 100);
  bus->ControlBus(-1, 0);  // limiter at 100: reverse pushes again
  EXPECT_FLOAT_EQ(bus->change().x, -100);
}

TEST_F(BusTest, SteeringModesReadTheirOwnControls) {
  vx::GameObject* buttons = vx::GameObject::Create("SteerButtons");
  buttons->SetTag("steerButton");
  vx::GameObject* leverGo = vx::GameObject::Create("thrust");
  auto* lever = leverGo->AddComponent<vx::Slider>();
  lever->SetRange(-1, 1);
  lever->SetValue(0.5f);
  vx::Input::EnsureInstalled();  // installing starts from a clean input state
  vx::Input::SetSensorGravity({0.25f, -0.97f, 0});
  vx::Input::SetAxisOverride("Horizontal", -0.5f);
  vx::Input::SetAxisOverride("Vertical", 0.8f);
  struct Case {
    int mode;
    float x, z;
  };
  // x = throttle x currentForce (force 10 after one frame), z = -80 x steering.
  const std::vector<Case> cases = {{0, 5, -80}, {1, 5, -40}, {2, 8, 40}, {7, 0, 0}};
  for (const Case& c : cases) {
    g_->gameControls = static_cast<GameControls>(c.mode);
    buttons->SetActive(true);
    Bus* bus = MakeBus(100, 10);
    bus->thrust = lever;
    bus->steer = 1;
    Frames(1);  // Start, then the first Update
    EXPECT_FLOAT_EQ(bus->change().x, c.x) << "mode " << c.mode;
    EXPECT_NEAR(bus->change().z, c.z, 1e-4) << "mode " << c.mode;
    EXPECT_EQ(buttons->activeSelf(), c.mode != 1) << "mode " << c.mode;  // hidden in tilt mode
    vx::Destroy(bus->gameObject());
  }
}

TEST_F(BusTest, GalaxyMachineFollowsTheSpeedStateOnlyForModelZero) {
  vx::GameObject* machineGo = vx::GameObject::Create("GalaxyMachine");
  auto* animator = machineGo->AddComponent<vx::Animator>();
  machineGo->AddComponent<GalaxyMachine>()->anims.emplace_back(animator);
  for (int type : {0, 2}) {
    animator->SetInteger("speed", 1);
    Bus* bus = MakeBus();
    bus->busType = type;
    bus->ControlBus(-1, 0);
    EXPECT_EQ(animator->GetInteger("speed"), type == 0 ? 0 : 1) << "model " << type;
    bus->ControlBus(1, 0);
    EXPECT_EQ(animator->GetInteger("speed"), type == 0 ? 2 : 1) << "model " << type;
  }
}

TEST_F(BusTest, TheForceReachesTheBodyAtEveryPhysicsStep) {
  Bus* bus = MakeBus(100, 100);
  auto* rb = bus->gameObject()->AddComponent<vx::Rigidbody>();
  rb->useGravity = false;
  rb->mass = 2;
  g_->gameControls = GameControls::windowsAndroidExtern;
  vx::Input::SetAxisOverride("Vertical", 1);
  Seconds(1);
  // 100 / 2 per second², for about a second: ~50 units per second, and speed reads it back.
  EXPECT_NEAR(bus->speed, 50, 6);
  EXPECT_GT(bus->transform()->position().x, 15);
}

// A bus model body hitting an obstacle and a rocket, against a recording trip monitor.
TEST_F(BusTest, HitsReportDamagePlayTheirSoundAndFlashForTheirTime) {
  g_->bus.shield = false;
  g_->bus.state = 100;
  vx::GameObject* red = vx::GameObject::Create("redScreen");
  red->SetTag("redScreen");
  vx::GameObject* orange = vx::GameObject::Create("orangeScreen");
  orange->SetTag("orangeScreen");
  vx::GameObject::Create("UI")->AddComponent<UIRoute>();
  vx::GameObject* model = vx::GameObject::Create("BusModel");
  auto* rb = model->AddComponent<vx::Rigidbody>();
  rb->useGravity = false;
  model->AddComponent<vx::BoxCollider>();
  model->AddComponent<BusCollision>();
  Frames(1);
  EXPECT_FALSE(red->activeSelf());
  EXPECT_FALSE(orange->activeSelf());

  auto shoot = [&](const char* tag, vx::Vec3 at) {
    vx::GameObject* o = vx::GameObject::Create(tag);
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<vx::BoxCollider>();
    rb->SetVelocity({20, 0, 0});
  };
  // Frames until the monitor has heard the hit (the gap closes within a few steps).
  auto untilHit = [&](float state) {
    for (int i = 0; i < 30 && g_->bus.state == state; ++i) Frames(1);
  };
  shoot("solidObjects", {3, 0, 0});
  untilHit(100);
  EXPECT_FLOAT_EQ(g_->bus.state, 98);
  EXPECT_TRUE(red->activeSelf());
  Seconds(0.3f);
  EXPECT_FALSE(red->activeSelf());

  model->transform()->SetPosition({0, 50, 0});
  rb->SetVelocity({});
  Frames(1);
  shoot("bullet", {3, 50, 0});
  untilHit(98);
  EXPECT_FLOAT_EQ(g_->bus.state, 88);
  EXPECT_TRUE(orange->activeSelf());
  Seconds(0.27f);
  EXPECT_TRUE(orange->activeSelf());  // 0.35 s, longer than the red one
  Seconds(0.13f);
  EXPECT_FALSE(orange->activeSelf());
}

}  // namespace
}  // namespace game::test
