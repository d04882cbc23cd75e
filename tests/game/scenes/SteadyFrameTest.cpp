// A rendered steady frame allocates nothing, in every scene: the title, the control room with each
// of its windows, and each route while a scripted driver takes the bus through it. The real
// window under Xvfb and Mesa's software rasteriser; global operator new is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/controlroom/WindowManager.h"
#include "game/route/Car.h"
#include "game/route/CarSpawner.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RouteScenes.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/support/XvfbServer.h"

namespace {

constexpr int kWarmup = 45, kCounted = 20;
constexpr int kCountedDriving = 120;

class SteadyFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    xvfb_ = std::make_unique<vx::test::XvfbServer>(90, 140, "640x480x24");
    if (!xvfb_->ok()) return;
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }
  void SetUp() override {
#if defined(VX_SANITIZE)
    // Counting allocations is the Release suite's job; under the sanitizers the software-rendered
    // frames take too long for a count, and the windowed screen tests cover the same code paths.
    GTEST_SKIP() << "steady-frame allocations are counted in the Release build";
#endif
    if (!xvfb_ || !xvfb_->ok()) GTEST_SKIP() << "Xvfb is not installed";
    vx::Log::SetLevel(vx::LogLevel::Error);
    game::SetAuthoredDataFolder(std::filesystem::path(VX_SOURCE_DIR) / "data");
    game_ = std::make_unique<vx::bench::WindowedGame>();
    ASSERT_TRUE(game_->Open(
        "steady_frame_test",
        [] {
          game::RegisterFrontendScenes();
          game::RegisterControlRoomScene();
          game::RegisterRouteScenes();
        },
        480, 270));
    // A returning player: the tutorial boxes (one-time events, not steady frames) stay shut.
    for (const char* tutorial : {"TutorialControlroom1", "TutorialControlroom2", "TutorialControlroom3", "TutorialRoute"})
      vx::PlayerPrefs::SetString(tutorial, "yes");
    ASSERT_TRUE(vx::PlayerPrefs::Save());  // written now, not in a counted frame
    // Automatic scale would change the target's size as the frame times move.
    static_cast<vx::DesktopBackend&>(game_->app->backend()).renderer()->SetRenderScale(1);
  }
  void TearDown() override { game_.reset(); }

  // Allocations in kCounted frames after the warm-up; `before` runs outside the count.
  template <class F, class D = void (*)(int)>
  long long SteadyAllocations(F before, const std::string& scene = {}, int counted = kCounted, D during = [](int) {}) {
    vx::App& app = *game_->app;
    auto still = [&] { return scene.empty() || vx::SceneManager::activeSceneName() == scene; };
    for (int i = 0; i < kWarmup && still(); ++i) {
      before();
      app.Step();
    }
    long long n = 0;
    int trace = std::getenv("VX_TRACE_ALLOCATIONS") ? std::atoi(std::getenv("VX_TRACE_ALLOCATIONS")) : 0;
    for (int i = 0; i < counted && still(); ++i) {
      before();
      vx::bench::TraceAllocations() = trace;  // stack traces of the counted frames only
      const long long a0 = vx::bench::Allocations().load();
      during(i);
      app.Step();
      n += vx::bench::Allocations().load() - a0;
      trace = std::max(0, vx::bench::TraceAllocations().exchange(0));
    }
    EXPECT_TRUE(still()) << scene << " ended before its frames were counted";
    return n;
  }

  static inline std::unique_ptr<vx::test::XvfbServer> xvfb_;
  std::unique_ptr<vx::bench::WindowedGame> game_;
};

TEST_F(SteadyFrameTest, TitleAndEveryControlRoomWindow) {
  auto nothing = [] {};
  vx::SceneManager::LoadScene(game::kStartSceneName);
  EXPECT_EQ(SteadyAllocations(nothing), 0) << "title";
  vx::SceneManager::LoadScene("ControlRoom");
  for (int i = 0; i < 30; ++i) game_->app->Step();
  auto* wm = vx::FindObjectOfType<game::WindowManager>();
  ASSERT_NE(wm, nullptr);
  for (int w = 0; w < 7; ++w) {
    wm->SetRoom(w);
    EXPECT_EQ(SteadyAllocations(nothing), 0) << "control room window " << w;
  }
}

TEST_F(SteadyFrameTest, EveryRouteWhileDriving) {
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    game::Global* g = game::Global::inst.Get();
    ASSERT_NE(g, nullptr);
    g->gameControls = game::GameControls::windowsAndroidExtern;
    g->currentTrip.targetPlanetId = 3;  // a booked trip, as a player drives it
    g->currentTrip.distance = 400;
    g->currentTrip.normalTravelTime = (400 / 30) * 2;
    g->currentTrip.expressTravelTime = (400 / 40) * 2;
    g->bus.tank = 240;
    g->bus.state = 100;
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 30; ++i) {
      game_->app->Step();
      if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
    }
    ASSERT_EQ(vx::SceneManager::activeSceneName(), name);
    // The police post and the speed cameras rest (a photo, a check, a shot are their own
    // events); the traffic runs, and a car joins every few counted frames on top of chance.
    for (const char* hazard : {"PolicePost", "SpeedZones"})
      if (vx::GameObject* o = vx::GameObject::Find(hazard)) o->SetActive(false);
    vx::GameObject* spawnerGo = vx::GameObject::Find("CarSpawner");
    game::CarSpawner* spawner = spawnerGo ? spawnerGo->GetComponent<game::CarSpawner>() : nullptr;
    ASSERT_NE(spawner, nullptr) << name;
    game::test::RouteDriver driver(1, true);
    // In the counted frames: a car joins by the spawner's draw, one is placed ahead, put away as
    // when the bus leaves it behind, and placed again; none of it builds anything.
    int built = 0, putAway = 0;
    vx::GameObject* placed = nullptr;
    auto drive = [&] { driver.Drive(); };
    auto traffic = [&](int frame) {
      const vx::Vec3 ahead = spawner->transform()->position() + vx::Vec3{game::CarSpawner::kAhead, 0, 0};
      if (frame == 0) built = spawner->builtCount(), putAway = spawner->putAwayCount();
      if (frame == 10) spawner->Spawn();
      if (frame == 20 || frame == 100) placed = spawner->Place("Car0", ahead, game::CarSpawner::RotationFor(0), nullptr);
      if (frame == 60) spawner->Release(placed);
    };
    EXPECT_EQ(SteadyAllocations(drive, name, kCountedDriving, traffic), 0) << name;
    EXPECT_EQ(spawner->builtCount(), built) << name << ": a car was built while counting";
    EXPECT_GT(spawner->putAwayCount() - putAway, 0) << name << ": no car was put away while counting";
    // The car placed again is back on the road and steered.
    game::Car* again = placed ? placed->GetComponent<game::Car>() : nullptr;
    ASSERT_NE(again, nullptr) << name;
    EXPECT_FALSE(again->parked()) << name;
    EXPECT_GT(again->transform()->position().y, game::CarSpawner::kParkingDepth / 2) << name;
    ASSERT_NE(again->agent(), nullptr) << name;
    EXPECT_TRUE(again->agent()->enabled()) << name;
    game::test::RouteDriver::Release();
  }
}

}  // namespace
