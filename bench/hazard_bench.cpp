// Route hazards at their worst: headless, the bus with 48 cars and more, 10 rockets in flight,
// 20 aliens and a speed camera photographing, as mean and p99 shares of the 33.3 ms frame
// budget (goals 3 % and 6 %), beside the same drive with traffic only. With a display
// (--rendered, 1280x720): the photo camera's render into its texture as a share of a 2 ms
// budget, and each route's median frame rate with everything on, beside traffic only.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/WindowedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/route/Alien.h"
#include "game/route/Blitzer.h"
#include "game/route/Bullet.h"
#include "game/route/Car.h"
#include "game/route/CarSpawner.h"
#include "game/scenes/RouteHazards.h"
#include "game/scenes/RoutePolice.h"
#include "game/scenes/RouteScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "tests/game/route/RouteDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 30;
constexpr double kBudgetMs = 1000.0 / 30;
// Applies to one render of the photo camera, separately from the frame budget above.
constexpr double kPhotoBudgetMs = 2;
// kAimedCars is both the traffic asked for and the threshold at which a frame counts as full load;
// the other two are the counts that TopUp refills to.
constexpr int kAimedCars = 48, kRockets = 10, kAliens = 20;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }
// Takes its own copy, so sorting leaves the caller's frames in the order they were driven. The
// index is size times p, cut to a whole number: 600 frames at p = 0.99 give index 594. The clamp
// keeps p = 1 inside the vector, and an empty one gives 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}
double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// Puts the global state back to the same trip and a fresh bus before each drive, so the drive
// before it leaves no damage or used fuel behind. It has to run before LoadRoute, so that the
// route is built with these values.
void BookTrip(int distance) {
  game::Global* g = game::Global::inst.Get();
  g->gameControls = game::GameControls::windowsAndroidExtern;
  g->currentTrip.targetPlanetId = 3;
  g->currentTrip.distance = distance;
  // Integer division drops the remainder before doubling: a distance of 400 gives 13 * 2 = 26 here
  // and 10 * 2 = 20 for the express time.
  g->currentTrip.normalTravelTime = (distance / 30) * 2;
  g->currentTrip.expressTravelTime = (distance / 40) * 2;
  g->currentTrip.policePresence = 0;
  g->bus.tank = 240;
  g->bus.state = 100;
  g->bus.shield = false;
}

// step is whatever advances the game by one frame, so the headless runtime and the windowed app
// share this code.
template <class Step>
void LoadRoute(const std::string& name, Step step) {
  vx::SceneManager::LoadScene(name);
  // Waits until the scene is active and its bus exists, for 30 frames at most. If the scene does
  // not become active, DriveFor's loop ends at once and returns no frames.
  for (int i = 0; i < 30; ++i) {
    step();
    if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
  }
  if (game::CarSpawner* s = vx::FindObjectOfType<game::CarSpawner>()) {
    // Asks for one car more than the full-load threshold, and does so before spawning starts.
    s->trafficIntensity = kAimedCars + 1;
    s->StartSpawn();
  }
}

// The hazards kept at their count around the bus: rockets flying at a mark far ahead of it (so
// they fly the whole time instead of wrecking the bus), aliens crossing ahead, and a speed
// camera that photographs every half second.
struct Hazards {
  // The rockets' target, created in Begin and moved by TopUp.
  vx::GameObject* mark = nullptr;
  game::Blitzer* camera = nullptr;
  int frame = 0;

  // Needs the route to be loaded already, since it searches the scene for its cameras. It keeps
  // the one with the lowest x, and on a tie the first one found.
  void Begin() {
    mark = vx::GameObject::Create("BenchMark");
    camera = nullptr;
    for (game::Blitzer* b : vx::FindObjectsOfType<game::Blitzer>())
      if (!camera || b->transform()->position().x < camera->transform()->position().x) camera = b;
    frame = 0;
  }
  // Runs before each timed step, so the searching and spawning here are not part of the measured
  // frame; only what the new objects do during the step is.
  void TopUp() {
    const vx::GameObject* bus = vx::GameObject::FindWithTag("busDirect");
    if (!bus || !mark) return;
    const vx::Vec3 at = bus->transform()->position();
    // Moved along with the bus each frame, so the gap of 900 stays and the rockets do not catch up
    // with their target.
    mark->transform()->SetPosition(at + vx::Vec3{900, 0, 0});
    // Counts once, then makes up the difference: with 7 rockets in flight it spawns 3. n also
    // advances when a prefab yields no object, so a failing spawn cannot loop for ever.
    for (size_t n = vx::FindObjectsOfType<game::Bullet>().size(); n < kRockets; ++n) {
      const float dx = vx::Random::Range(-40.0f, 60.0f), dz = vx::Random::Range(-20.0f, 20.0f);
      if (vx::GameObject* r = vx::Instantiate(game::kRocketPrefab, at + vx::Vec3{dx, 30, dz}))
        if (auto* b = r->GetComponent<game::Bullet>()) b->StartRocket(mark);
    }
    const game::Global* g = game::Global::inst.Get();
    for (size_t n = vx::FindObjectsOfType<game::Alien>().size(); n < kAliens; ++n) {
      // Placed 40 to 260 units further along x than the bus, so the aliens are met at different
      // moments.
      const float dx = vx::Random::Range(40.0f, 260.0f);
      if (vx::GameObject* a = vx::Instantiate(g->alien, {at.x + dx, 2.5f, game::kAlienSpawnZ}))
        if (auto* al = a->GetComponent<game::Alien>()) al->SetBlitzer(camera);
    }
    // The counter advances only when there is a camera. Photos fall on frames 0, 15, 30 and so on,
    // two per second at 30 frames per second.
    if (camera && frame++ % 15 == 0) camera->TakePicture();
  }
  // The cars are only counted here; they come from the route's own spawner, so the start of a
  // drive is usually not yet at full load.
  bool Full() const {
    return vx::FindObjectsOfType<game::Car>().size() >= kAimedCars && vx::FindObjectsOfType<game::Bullet>().size() >= kRockets &&
           vx::FindObjectsOfType<game::Alien>().size() >= kAliens;
  }
};

// worst is a subset of all: a frame at full load is entered in both.
struct Drive {
  std::vector<double> all, worst;  // frame ms: every frame, and those at the full load
};

// Each pass steers, tops up the hazards, judges the load and then times one step. The loop also
// ends when the route is left, so a drive can return fewer frames than asked for.
template <class Step>
Drive DriveFor(const std::string& name, int frames, bool hazards, Step step) {
  game::test::RouteDriver driver(1, true);
  Hazards h;
  if (hazards) h.Begin();
  Drive d;
  for (int f = 0; f < frames && vx::SceneManager::activeSceneName() == name; ++f) {
    driver.Drive();
    if (hazards) h.TopUp();
    // Judged before the step, so it describes the load the timed frame starts with. Frames with
    // time stopped are left out, as they would pull the worst case down.
    const bool full = (hazards ? h.Full() : vx::FindObjectsOfType<game::Car>().size() >= kAimedCars) && vx::Time::timeScale() > 0;
    if (game::Global* g = game::Global::inst.Get()) g->bus.state = 100;  // the drive goes on whatever hits
    const auto t0 = Clock::now();
    step();
    const double ms = Ms(t0, Clock::now());
    d.all.push_back(ms);
    if (full) d.worst.push_back(ms);
  }
  game::test::RouteDriver::Release();
  return d;
}

// Drives each of the three routes twice, first with traffic only and then with hazards, and prints
// both as shares of the frame budget.
int Headless() {
  auto runtime = std::make_unique<vx::Runtime>();
  if (!game::CreateRunLongObjects()) return 1;
  game::RegisterRouteScenes();
  // An empty scene under the control room's name, so that leaving a route has a registered target
  // without the cost of the real room.
  vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
  runtime->Frame(kFrame);
  auto step = [&] { runtime->Frame(kFrame); };
  std::printf("route hazards, headless\n");
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    Drive ref, busy;
    for (bool hazards : {false, true}) {
      // Both drives start from the same random sequence. They drift apart later, because the
      // hazards draw their positions from the same generator.
      vx::Random::InitState(42);
      BookTrip(400);
      LoadRoute(name, step);
      (hazards ? busy : ref) = DriveFor(name, 30 * 20, hazards, step);
      // Leaves the route and gives the change two frames, so the next drive does not start among
      // the objects of the last.
      vx::SceneManager::LoadScene("ControlRoom");
      step();
      step();
    }
    // If full load was not reached, all frames stand in for it instead of a mean of 0; the printed
    // frame count of 0 then gives this away.
    const std::vector<double>& w = busy.worst.empty() ? busy.all : busy.worst;
    const std::vector<double>& r = ref.worst.empty() ? ref.all : ref.worst;
    std::printf("  %s worst moment (%zu frames with >= %d cars, %d rockets, %d aliens, a photo every 0.5 s)\n", name.c_str(),
                busy.worst.size(), kAimedCars, kRockets, kAliens);
    std::printf("    frame with hazards  mean %5.2f %%, p99 %5.2f %% of the 33.3 ms budget (goals <= 3 %%, <= 6 %%)\n",
                100 * Mean(w) / kBudgetMs, 100 * Percentile(w, 0.99) / kBudgetMs);
    // The floor of 1e-6 keeps the ratio finite when the reference drive has no frames.
    std::printf("    traffic only        mean %5.2f %%, p99 %5.2f %%; the hazards cost %.1fx the traffic-only frame\n",
                100 * Mean(r) / kBudgetMs, 100 * Percentile(r, 0.99) / kBudgetMs, Mean(w) / std::max(Mean(r), 1e-6));
  }
  return 0;
}

// The photo camera's pass into its texture, finished on the GPU, averaged over `reps`.
double PhotoMs(game::Blitzer& cam, int reps) {
  vx::Renderer* renderer = vx::Renderer::Current();
  vx::Camera* c = cam.cam.Get();
  if (!renderer || !c) return -1;
  const game::Global* g = game::Global::inst.Get();
  c->targetTexture = game::Blitzer::PhotoTexture(g->blitzerRenderTexture);
  renderer->RenderCamera(*c, 0, 0);  // warm: the texture's first bind makes it
  glFinish();
  // A copy, so it holds still while the next pass adds to the renderer's counters; the differences
  // below are then that single pass.
  const vx::Renderer::Stats before = renderer->stats();
  renderer->RenderCamera(*c, 0, 0);
  glFinish();
  const vx::Renderer::Stats& after = renderer->stats();
  std::printf("    photo by %s: %d draws, %d triangles, %d particles, %d glyphs, %d culled\n", cam.gameObject()->name().c_str(),
              after.drawCalls - before.drawCalls, after.triangles - before.triangles, after.particles - before.particles,
              after.glyphs - before.glyphs, after.culled - before.culled);
  const auto t0 = Clock::now();
  for (int i = 0; i < reps; ++i) renderer->RenderCamera(*c, 0, 0);
  // Taken before glFinish, so t0 to t1 covers only submitting the draws. If 60 passes take 45 ms
  // to submit and 90 ms to finish, the photo costs 1.5 ms and the share printed is 50 %.
  const auto t1 = Clock::now();
  glFinish();
  const double ms = Ms(t0, Clock::now()) / reps;
  std::printf("    of its time, %.0f %% is handing the draws over (the rest the rasteriser)\n", 100 * Ms(t0, t1) / reps / std::max(ms, 1e-6));
  // Puts the window's framebuffer back and takes the texture off the camera, undoing what this
  // measurement set up.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  c->targetTexture.reset();
  return ms;
}

// The same pairs of drives in a real window, reporting medians and, after the drive with hazards,
// the cost of a photo.
int Rendered() {
  vx::bench::WindowedGame game;
  if (!game.Open("hazard_bench", [] {
        game::RegisterRouteScenes();
        vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
      }))
    return 1;
  vx::App& app = *game.app;
  app.Step();
  std::printf("route hazards, rendered at %dx%d\n", app.config().width, app.config().height);
  auto step = [&] { app.Step(); };
  for (int type = 1; type <= 3; ++type) {
    const std::string name = "Route_" + std::to_string(type);
    double median[2] = {0, 0};
    double photo = -1;
    for (int hazards : {0, 1}) {
      vx::Random::InitState(7);
      BookTrip(400);
      LoadRoute(name, step);
      Drive d = DriveFor(name, 330, hazards != 0, step);
      // Drops the first 30 frames as warm-up, leaving 300 of the 330. The min keeps the range
      // valid when a drive ended early.
      d.all.erase(d.all.begin(), d.all.begin() + std::min<size_t>(30, d.all.size()));
      median[hazards] = Percentile(d.all, 0.5);
      if (hazards) {
        // The camera nearest the bus, at the full load the drive left behind.
        game::Blitzer* best = nullptr;
        const vx::GameObject* bus = vx::GameObject::FindWithTag("busDirect");
        for (game::Blitzer* b : vx::FindObjectsOfType<game::Blitzer>())
          if (bus && (!best || std::abs(b->transform()->position().x - bus->transform()->position().x) <
                                   std::abs(best->transform()->position().x - bus->transform()->position().x)))
            best = b;
        // Measured while the route is still loaded, so the photo shows the crowd. Without a
        // camera, photo keeps its -1.
        if (best) photo = PhotoMs(*best, 60);
      }
    }
    // A median of 20 ms prints as 50 fps and 166.7 % of the target, so here a higher percentage is
    // better.
    std::printf("  %s median frame with everything on %6.2f ms = %5.1f fps (%5.1f %% of the 30 fps target), traffic only "
                "%6.2f ms = %5.1f fps\n",
                name.c_str(), median[1], 1000 / median[1], 100 * (1000 / median[1]) / 30, median[0], 1000 / median[0]);
    std::printf("    photo into its %dx%d texture %.3f ms = %5.1f %% of the 2 ms budget (goal <= 100 %%)\n",
                game::Blitzer::kPhotoWidth, game::Blitzer::kPhotoHeight, photo, 100 * photo / kPhotoBudgetMs);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The process id in the name gives runs side by side a folder each. The folder and the
  // preferences are set before either mode creates its runtime.
  const auto tmp = std::filesystem::temp_directory_path() / ("vx-hazard-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  vx::Folders::SetDataFolder(tmp);
  vx::PlayerPrefs::ResetForTests(tmp);
  vx::Log::SetLevel(vx::LogLevel::Error);
  vx::PlayerPrefs::SetString("TutorialRoute", "yes");  // the route's tutorial would pause the drive
  game::SetAuthoredDataFolder(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
  const bool rendered = argc > 1 && std::string(argv[1]) == "--rendered";
  // Both modes own their runtime or window and have destroyed it by the time they return, so the
  // folder can go afterwards.
  const int rc = rendered ? Rendered() : Headless();
  std::error_code ec;
  // The error_code form does not throw on a file system error, so a failed clean-up leaves the
  // exit code as it was.
  std::filesystem::remove_all(tmp, ec);
  return rc;
}
