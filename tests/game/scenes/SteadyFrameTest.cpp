// A rendered steady frame allocates nothing, in every scene: the title, the control room with each
// of its windows, and each route while a scripted driver takes the bus through it. The real
// window under Xvfb and Mesa's software rasteriser; global operator new is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/controlroom/Controlroom.h"
#include "game/controlroom/WindowManager.h"
#include "game/route/Alien.h"
#include "game/route/Blitzer.h"
#include "game/route/Bullet.h"
#include "game/route/Car.h"
#include "game/route/CarSpawner.h"
#include "game/route/Fireball.h"
#include "game/route/Polaroid.h"
#include "game/route/RocketLauncher_A.h"
#include "game/route/RocketLauncher_B.h"
#include "game/route/SpawnAlien.h"
#include "game/route/UIRoute.h"
#include "game/scenes/RoutePolice.h"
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
  // The room fills its main text a moment after it opens (a one-off, not a steady frame): wait
  // for it in game time, since a room whose 3D picture is kept runs many frames in that moment.
  for (int i = 0; i < 30; ++i) game_->app->Step();
  const float opened = vx::Time::time();
  for (int i = 0; i < 3000 && vx::Time::time() - opened < game::Controlroom::kWindowDelay + 0.5f; ++i) game_->app->Step();
  ASSERT_GE(vx::Time::time() - opened, game::Controlroom::kWindowDelay) << "the room's clock stood still";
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
    g->gameControls = game::GameControls::windowsAndroidExtern;  // the first frame read the settings' mode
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

// What happens on the route in a frame, read before and after it (outside the count).
struct HazardState {
  int aliens = 0, dropsLocked = 0, rockets = 0, burning = 0, photographing = 0, flames = 0;
  bool cardOpen = false, shooting = false, postThere = false;
  float sign = 0;

  static HazardState Read() {
    HazardState h;
    h.aliens = static_cast<int>(vx::FindObjectsOfType<game::Alien>().size());
    for (const game::SpawnAlien* s : vx::FindObjectsOfType<game::SpawnAlien>()) h.dropsLocked += s->spawnIsLocked() ? 1 : 0;
    h.rockets = static_cast<int>(vx::FindObjectsOfType<game::Bullet>().size());
    for (const game::Fireball* f : vx::FindObjectsOfType<game::Fireball>()) h.burning += f->burning() ? 1 : 0;
    for (const game::Blitzer* b : vx::FindObjectsOfType<game::Blitzer>()) h.photographing += b->photographing() ? 1 : 0;
    for (const game::RocketLauncher_A* a : vx::FindObjectsOfType<game::RocketLauncher_A>())
      h.flames += a->engineFlames.Get() && a->engineFlames.Get()->activeSelf() ? 1 : 0;
    for (const game::RocketLauncher_B* b : vx::FindObjectsOfType<game::RocketLauncher_B>())
      h.flames += b->engineFlames.Get() && b->engineFlames.Get()->activeSelf() ? 1 : 0;
    if (vx::GameObject* c = vx::GameObject::FindWithTag("polaroid"))
      if (const auto* card = c->GetComponent<game::Polaroid>()) h.cardOpen = card->isOpen();
    if (const auto* ui = vx::FindObjectOfType<game::UIRoute>()) {
      h.shooting = ui->policeShooting;
      if (const vx::Image* i = ui->policeBad.Get()) h.sign = i->alpha();
    }
    h.postThere = vx::GameObject::Find(game::kPolicePostName) != nullptr;
    return h;
  }
  // The kinds of event between two readings (empty: a steady frame).
  static std::vector<std::string> Between(const HazardState& a, const HazardState& b, bool fire) {
    std::vector<std::string> e;
    if (b.dropsLocked > a.dropsLocked) e.push_back("alien dropped");
    if (b.aliens < a.aliens + (b.dropsLocked > a.dropsLocked ? 1 : 0)) e.push_back("alien gone");
    if (b.rockets > a.rockets) e.push_back("police rocket fired");
    if (b.rockets < a.rockets) e.push_back("police rocket gone");
    if (b.burning > a.burning) e.push_back("explosion");
    if (b.burning < a.burning) e.push_back("explosion out");
    if (b.photographing > a.photographing) e.push_back("photo");
    if (b.photographing < a.photographing) e.push_back("photo done");
    if (b.cardOpen != a.cardOpen) e.push_back(b.cardOpen ? "card opens" : "card closes");
    if (b.shooting != a.shooting) e.push_back("police shooting");
    if (b.sign != a.sign) e.push_back("police sign");
    if (b.postThere != a.postThere) e.push_back("post gone");
    if (fire) e.push_back("Fire1 pressed");
    if (b.flames != a.flames) e.push_back("pad flames");
    return e;
  }
};

// Flat out from the shortest trip's start through the speed cameras, the alien zones and past the
// launch pads (Fire1 pressed now and then, pad B's trigger on the road) to the police post, which
// opens fire on a bus that did not stop; behind the post the bus waits for the rockets. Every
// rendered frame of it is counted, the hazards' own frames included, in two parts: the play (input,
// physics, updates, timers, UI events) and the drawing (render and present, where the GL driver
// builds its shader variants the first time it meets a state). The kinds of event whose frames are
// already clean must stay so; the others are reported. VX_COUNT_HAZARD_FRAMES=1 asks for every
// frame to be clean, drawing included.
TEST_F(SteadyFrameTest, EveryRouteThroughItsHazards) {
  const bool strict = std::getenv("VX_COUNT_HAZARD_FRAMES") != nullptr;
  // The play part of these kinds' frames builds nothing.
  const std::vector<std::string> kClean = {"alien gone", "card closes", "photo done", "Fire1 pressed", "pad flames"};
  // Past the first particle systems' starts and the first layouts of the gauges.
  constexpr int kDriveWarmup = 2 * kWarmup;
  struct Tally {
    int frames = 0;
    long long allocations = 0, inPlay = 0;
    int alone = 0;             // frames with no other kind of event than clean ones
    long long inPlayAlone = 0;
  };
  std::map<std::string, Tally> byEvent;
  long long total = 0;
  int counted = 0;
  int trace = std::getenv("VX_TRACE_ALLOCATIONS") ? std::atoi(std::getenv("VX_TRACE_ALLOCATIONS")) : 0;
  // The counter as the play ends and the drawing begins (the UI's own events run before this).
  long long atDrawing = 0;
  int traceLeft = 0;  // stack traces are taken of the play part only: the driver's are many
  const int hook = vx::Runtime::Get().AddHook(vx::FramePhase::UiEvents, [&atDrawing, &traceLeft] {
    atDrawing = vx::bench::Allocations().load();
    traceLeft = std::max(0, vx::bench::TraceAllocations().exchange(0));
  });
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    vx::Random::InitState(static_cast<uint64_t>(30 + type));
    game::Global* g = game::Global::inst.Get();
    ASSERT_NE(g, nullptr);
    g->gameControls = game::GameControls::windowsAndroidExtern;
    g->currentTrip.targetPlanetId = 3;
    g->currentTrip.distance = 150;  // from sector 7: every hazard of the route lies ahead
    g->currentTrip.normalTravelTime = (150 / 30) * 2;
    g->currentTrip.expressTravelTime = (150 / 40) * 2;
    g->currentTrip.policePresence = 15;  // the post stays
    g->currentTrip.passengers.items.clear();
    g->bus.tank = 240;
    g->bus.state = 100;
    g->specialEventCost = 0;
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 30; ++i) {
      game_->app->Step();
      if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
    }
    ASSERT_EQ(vx::SceneManager::activeSceneName(), name);
    // The game's first frame reads the steering mode from the settings (tilt by default): the
    // keyboard is chosen again once the route runs, or the bus would never turn.
    g->gameControls = game::GameControls::windowsAndroidExtern;
    vx::GameObject* post = vx::GameObject::Find(game::kPolicePostName);
    ASSERT_NE(post, nullptr) << name;
    const float postX = post->transform()->position().x;
    vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    ASSERT_NE(model, nullptr);
    // The traffic's own frames are counted above; here a car in the way would only stop the drive.
    for (const char* off : {"CarSpawner", "SpawnPoints", "Traffic"})
      if (vx::GameObject* o = vx::GameObject::Find(off)) o->SetActive(false);
    game::test::RouteDriver driver(1, true);
    // The window's frames are short: at this scale each covers about a 30 fps frame of the game.
    vx::Time::SetTimeScale(2.5f);
    std::map<std::string, int> seen;
    bool shot = false;
    double joinedAt = -1;  // game time at the end of the last frame in which a body joined the physics
    // The drive and the wait for the rockets are measured in game time: how much of it a frame
    // covers depends on how fast this machine draws.
    const double driveStart = vx::Time::timeAsDouble();
    double pastAt = -1;
    for (int f = 0; f < 40000 && vx::Time::timeAsDouble() - driveStart < 80 && vx::SceneManager::activeSceneName() == name;
         ++f) {
      const bool past = model->transform()->position().x > postX + 60;
      if (past) {
        // Brakes to wait for the rockets before the gate.
        const auto* body = model->GetComponent<vx::Rigidbody>();
        vx::Input::SetAxisOverride("Vertical", body && body->velocity().x > 3 ? -1.0f : 0.0f);
        vx::Input::SetAxisOverride("Horizontal", 0);
      } else {
        driver.Drive();
      }
      if (past && pastAt < 0) pastAt = vx::Time::timeAsDouble();
      if (past && vx::Time::timeAsDouble() - pastAt > 11) break;
      g->bus.state = 100;  // hits do not end this drive
      const bool fire = f % 70 == 60;
      vx::Input::SetKey("Space", fire);
      const HazardState before = HazardState::Read();
      const bool count = f >= kDriveWarmup;
      if (count) vx::bench::TraceAllocations() = trace;
      const double frameStart = vx::Time::timeAsDouble();
      const long long a0 = vx::bench::Allocations().load();
      atDrawing = a0;
      game_->app->Step();
      const long long n = vx::bench::Allocations().load() - a0;
      const long long inPlay = atDrawing - a0;
      if (count) trace = traceLeft;
      if (vx::SceneManager::activeSceneName() != name) break;  // the trip ended: a load, not play
      const HazardState after = HazardState::Read();
      shot = shot || after.shooting;
      if (!count) continue;
      ++counted;
      total += n;
      std::vector<std::string> events = HazardState::Between(before, after, fire);
      // A body that joined the physics is fitted into it at the next fixed step: in the first frame
      // whose game time reaches a fixed step past the join (short frames may run none).
      if (joinedAt >= 0 && frameStart < joinedAt + vx::Time::fixedDeltaTime() * 1.01)
        events.push_back("after a drop or shot");
      if (std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e == "alien dropped" || e == "police rocket fired";
          }) != events.end())
        joinedAt = vx::Time::timeAsDouble();
      if (events.empty()) events.push_back("none");
      // A frame speaks for the clean kinds only when nothing else happened in it.
      const bool onlyClean = std::all_of(events.begin(), events.end(), [&](const std::string& e) {
        return std::find(kClean.begin(), kClean.end(), e) != kClean.end();
      });
      for (const std::string& e : events) {
        ++seen[e];
        byEvent[e].frames++;
        byEvent[e].allocations += n;
        byEvent[e].inPlay += inPlay;
        if (onlyClean) {
          byEvent[e].alone++;
          byEvent[e].inPlayAlone += inPlay;
        }
      }
      if (n > 0 && std::getenv("VX_TRACE_ALLOCATIONS")) {
        std::fprintf(stderr, "%s frame %d: %lld allocations (%lld in play);", name.c_str(), f, n, inPlay);
        for (const std::string& e : events) std::fprintf(stderr, " [%s]", e.c_str());
        std::fprintf(stderr, "\n");
      }
    }
    vx::Input::SetKey("Space", false);
    vx::Time::SetTimeScale(1);
    game::test::RouteDriver::Release();
    EXPECT_EQ(vx::SceneManager::activeSceneName(), name) << "the drive ended before the rockets came";
    // The drive met what it is meant to: without these the count would prove nothing.
    for (const char* e : {"alien dropped", "alien gone", "photo", "card opens", "card closes", "police shooting",
                          "police rocket fired", "explosion", "Fire1 pressed", "pad flames"})
      EXPECT_GT(seen[e], 0) << name << ": no frame with " << e;
    EXPECT_TRUE(shot) << name;
  }
  vx::Runtime::Get().RemoveHook(hook);
  std::printf("hazard frames: %d counted, %lld allocations\n", counted, total);
  std::printf("  %-22s %6s %12s %10s %8s %14s\n", "event", "frames", "allocations", "per frame", "in play",
              "alone/in play");
  for (const auto& [event, t] : byEvent)
    std::printf("  %-22s %6d %12lld %10.2f %8lld %7d/%-6lld\n", event.c_str(), t.frames, t.allocations,
                static_cast<double>(t.allocations) / std::max(t.frames, 1), t.inPlay, t.alone, t.inPlayAlone);
  for (const std::string& e : kClean) {
    ASSERT_GT(byEvent[e].alone, 0) << "no frame with " << e << " and nothing else";
    EXPECT_EQ(byEvent[e].inPlayAlone, 0) << "allocations in the play of frames with " << e
                                         << " (VX_TRACE_ALLOCATIONS=N names the callers)";
  }
  if (strict) EXPECT_EQ(total, 0) << "allocations in rendered hazard frames (VX_TRACE_ALLOCATIONS=N names the callers)";
}

}  // namespace
