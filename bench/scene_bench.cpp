// Every rendered scene in the real window (run it under Xvfb with Mesa's software rasteriser):
// the title, the control room with each of its seven windows (the star map also with its cached
// layers drawn live, for their gain in the same run), and each route while a scripted
// driver takes the bus through it. Per scene: the median and p99 frame time, p99/median, the
// 3D renderer's draws and triangles, the UI's draws, triangles and covered pixels (from its draw
// list: triangle areas clipped to the window, in windows' worth), the share of frames whose 3D
// picture was the kept still one (each room window also with every 3D picture drawn, and each
// route with the still check off in every other frame), heap allocations per steady
// frame (global operator new counted), RSS, the render textures held, and the ratio to
// gl_floor_bench (a bare SDL2 + GL 3.3 program drawing the scene's own 3D draws and triangles
// and its UI's draws, triangles and pixels at the same size, run in this same run). Then a
// breakdown of the process's memory: resident kinds, heap, render textures, meshes, atlas, audio.
//   scene_bench [--size WxH] [--scale S|-1] [--frames N] [--no-floor] [--no-routes] [--slow-frames]
// Goals: median >= 60 fps with auto scale (-1) at 1280x720; ratio to the floor <= 1.3 at scale
// 1; p99 <= 1.5 x median; 0 allocations; RSS <= the floor's + 60 MB.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/WindowedGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImGuiRenderer.h"
#include "engine/platform/HeapTrimmer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RouteScenes.h"
#include "game/services/SoundFolder.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"
#include "tests/game/route/RouteDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

// The process's CPU time: every thread's, the rasteriser's included. Less moved by other programs
// on a shared machine than the wall clock (a thread waiting for a core costs none).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double RssMb() {
  long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
  }
  return static_cast<double>(kb) / 1024.0;
}

// A field of /proc/self/status in MB ("VmRSS", "RssAnon", "RssFile", "VmHWM").
double StatusMb(const char* field) {
  long kb = 0;
  char format[64];
  std::snprintf(format, sizeof format, "%s: %%ld", field);
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, format, &kb) == 1) break;
    std::fclose(f);
  }
  return static_cast<double>(kb) / 1024.0;
}

constexpr double kMb = 1024.0 * 1024.0;
double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / kMb; }
double HeapFreeHeldMb() { return static_cast<double>(mallinfo2().fordblks) / kMb; }
double HeapMappedMb() { return static_cast<double>(mallinfo2().hblkhd) / kMb; }  // large blocks, mmap'ed

struct Row {
  std::string scene;
  int draws = 0, triangles = 0;
  double kept = 0;  // share of frames whose 3D picture was shown from the kept one
  int uiDraws = 0, uiTriangles = 0;
  double uiPixels = 0;
  double p50 = 0, p99 = 0, allocs = 0, rss = 0, scale = 1;
  double textures = 0;  // render textures held, MB
  double floorP50 = 0, floorP99 = 0, floorRss = 0;
  double cpu = 0, floorCpu = 0;  // the process's CPU time per frame, every thread's (mean)
};

struct Options {
  int width = 1280, height = 720, frames = 300;
  float scale = 1;
  bool floor = true, routes = true;
  int trace = 0;  // call stacks of this many steady-frame allocations per scene
  bool slowFrames = false;  // list each row's frames over 1.4 x its median, by position
  std::string self;
};

void RunFloor(Row& r, const Options& o) {
  if (!o.floor) return;
  const std::string exe = (std::filesystem::path(o.self).parent_path() / "gl_floor_bench").string();
  char cmd[1024];
  std::snprintf(cmd, sizeof cmd, "%s %d %d %d %d %d %d %d %.0f", exe.c_str(), o.width, o.height, std::max(1, r.draws),
                std::max(2, r.triangles), o.frames, r.uiDraws, r.uiTriangles, r.uiPixels);
  if (FILE* p = popen(cmd, "r")) {
    if (std::fscanf(p, "%lf %lf %lf %lf", &r.floorP50, &r.floorP99, &r.floorRss, &r.floorCpu) != 4)
      r.floorP50 = r.floorP99 = r.floorCpu = 0;
    pclose(p);
  }
}

// One row's sums over its frames.
struct Sums {
  std::vector<double> ms;
  long long allocs = 0, draws = 0, tris = 0, uiDraws = 0, uiTris = 0;
  double scaleSum = 0, uiPixels = 0, kept = 0, cpuMs = 0;
  int n = 0;
  Row Finish(const std::string& scene, bool listSlow) {
    Row r;
    r.scene = scene;
    if (n == 0) return r;
    const std::vector<double> inOrder = listSlow ? ms : std::vector<double>{};
    const auto [p50, p99] = vx::bench::Percentiles(ms);
    if (listSlow) {  // periodic slow frames are the game's work; scattered ones the machine's
      std::fprintf(stderr, "slow frames of %s:", scene.c_str());
      for (size_t i = 0; i < inOrder.size(); ++i)
        if (inOrder[i] > 1.4 * p50) std::fprintf(stderr, " #%zu %.1f ms", i, inOrder[i]);
      std::fprintf(stderr, "\n");
    }
    r.p50 = p50;
    r.p99 = p99;
    r.allocs = static_cast<double>(allocs) / n;
    r.cpu = cpuMs / n;
    r.draws = static_cast<int>(draws / n);
    r.triangles = static_cast<int>(tris / n);
    r.uiDraws = static_cast<int>(uiDraws / n);
    r.uiTriangles = static_cast<int>(uiTris / n);
    r.uiPixels = uiPixels / n;
    r.rss = RssMb();
    r.scale = scaleSum / n;
    r.kept = kept / n;
    r.textures = static_cast<double>(vx::RenderTexture::LiveBytes()) / (1024.0 * 1024.0);
    return r;
  }
};

// Measures `frames` steady frames after a warm-up; `before` runs ahead of every frame outside the
// timing and the allocation count (the scripted driver's input). With `interleaved`, the
// renderer's keeping of still pictures is on in even frames and off in odd ones, and the odd
// frames make a second row named `interleaved` (an A/B over the same stretch of a moving scene).
// A kept picture counts with the draws and triangles it was drawn with: the floor draws those.
std::vector<Row> Measure(vx::App& app, const std::string& scene, const Options& o, const std::function<void()>& before,
                         const std::function<bool()>& still = [] { return true; }, const char* interleaved = nullptr) {
  auto& backend = static_cast<vx::DesktopBackend&>(app.backend());
  vx::Renderer& renderer = *backend.renderer();
  const bool keeping = renderer.keepsStill();
  // At least 60 frames and 1.5 s of game time: a window's own transition (the camera's move to
  // the garage takes a second) is over before the count starts, however fast the frames are.
  const float warmFrom = vx::Time::time();
  for (int i = 0; (i < 60 || vx::Time::time() - warmFrom < 1.5f) && i < 3000 && still(); ++i) {
    if (interleaved) renderer.SetKeepStill(keeping && i % 2 == 0);
    before();
    app.Step();
  }
  Sums sums[2];
  for (Sums& s : sums) s.ms.reserve(static_cast<size_t>(o.frames));
  if (o.trace > 0) std::fprintf(stderr, "== %s\n", scene.c_str());
  for (int n = 0; n < o.frames && still(); ++n) {
    Sums& sum = sums[interleaved ? n % 2 : 0];
    if (interleaved) renderer.SetKeepStill(keeping && n % 2 == 0);
    const int tracing = vx::bench::TraceAllocations().exchange(0);
    before();
    vx::bench::TraceAllocations() = n == 0 ? o.trace : tracing;
    const long long a0 = vx::bench::Allocations().load();
    const double c0 = CpuMs();
    const auto t0 = Clock::now();
    app.Step();
    const auto t1 = Clock::now();
    sum.cpuMs += CpuMs() - c0;
    sum.allocs += vx::bench::Allocations().load() - a0;
    sum.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    const vx::Renderer::Stats& s = renderer.stats();
    const bool kept = s.keptPicture || s.keptBackground;
    sum.draws += s.drawCalls + (kept ? s.keptDrawCalls : 0);
    sum.tris += s.triangles + (kept ? s.keptTriangles : 0);
    sum.kept += s.keptPicture ? 1 : s.keptBackground ? 0.5 : 0;
    const vx::UiImGuiRenderer::DrawStats ui = vx::UiImGuiRenderer::LastFrameStats();
    sum.uiDraws += ui.draws;
    sum.uiTris += ui.triangles;
    sum.uiPixels += ui.pixels;
    sum.scaleSum += renderer.renderScale();
    ++sum.n;
  }
  vx::bench::TraceAllocations() = 0;
  renderer.SetKeepStill(keeping);
  std::vector<Row> rows{sums[0].Finish(scene, o.slowFrames)};
  if (interleaved) rows.push_back(sums[1].Finish(interleaved, o.slowFrames));
  return rows;
}

void Add(std::vector<Row>& rows, std::vector<Row> more) { rows.insert(rows.end(), more.begin(), more.end()); }

void BookTrip(int distance) {
  game::Global* g = game::Global::inst.Get();
  g->gameControls = game::GameControls::windowsAndroidExtern;
  g->currentTrip.distance = distance;
  g->currentTrip.normalTravelTime = (distance / 30) * 2;
  g->currentTrip.expressTravelTime = (distance / 40) * 2;
  g->bus.tank = 240;
  g->bus.state = 100;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.self = argv[0];
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
    else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) o.scale = static_cast<float>(std::atof(argv[++i]));
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) o.frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--no-floor")) o.floor = false;
    else if (!std::strcmp(argv[i], "--no-routes")) o.routes = false;
    else if (!std::strcmp(argv[i], "--slow-frames")) o.slowFrames = true;
    else if (!std::strcmp(argv[i], "--trace-allocations") && i + 1 < argc) o.trace = std::atoi(argv[++i]);
  }
  vx::Log::SetLevel(vx::LogLevel::Error);
  const double rssStart = RssMb();
  game::SetAuthoredDataFolder(std::filesystem::path(VX_SOURCE_DIR) / "data");
  vx::bench::WindowedGame game;
  double rssWindow = 0, rssRunLong = 0;
  if (!game.Open(
          "scene_bench",
          [] {
            game::RegisterFrontendScenes();
            game::RegisterControlRoomScene();
            game::RegisterRouteScenes();
          },
          o.width, o.height))
    return 2;
  rssRunLong = RssMb();
  vx::App& app = *game.app;
  auto& backend = static_cast<vx::DesktopBackend&>(app.backend());
  backend.renderer()->SetRenderScale(o.scale);
  // A returning player: a first-timer's tutorial box would stop the clock (and, frozen, the 3D
  // pass) in the middle of the frames measured.
  for (const char* tutorial : {"TutorialControlroom1", "TutorialControlroom2", "TutorialControlroom3", "TutorialRoute"})
    vx::PlayerPrefs::SetString(tutorial, "yes");
  vx::PlayerPrefs::Save();  // written now, not in a measured frame
  app.Step();
  rssWindow = RssMb();
  const double heapAfterOpen = HeapMb();
  auto nothing = [] {};
  std::vector<Row> rows;

  vx::SceneManager::LoadScene(game::kStartSceneName);
  for (int i = 0; i < 5; ++i) app.Step();
  Add(rows, Measure(app, "title", o, nothing));

  vx::SceneManager::LoadScene("ControlRoom");
  for (int i = 0; i < 30; ++i) app.Step();
  if (auto* wm = vx::FindObjectOfType<game::WindowManager>()) {
    const char* names[] = {"room: overview", "room: star map", "room: news", "room: passengers",
                           "room: garage", "room: finance", "room: marketing"};
    for (int w = 0; w < 7; ++w) {
      wm->SetRoom(w);
      Add(rows, Measure(app, names[w], o, nothing));
      // The same window with its 3D drawn every frame, as before still pictures were kept.
      backend.renderer()->SetKeepStill(false);
      Add(rows, Measure(app, "  3D drawn", o, nothing));
      backend.renderer()->SetKeepStill(true);
      if (w == 1) {  // the same window with its cached layers drawn live, as before they existed
        vx::UiImGuiRenderer::SetCaching(false);
        Add(rows, Measure(app, "  star map, live", o, nothing));
        vx::UiImGuiRenderer::SetCaching(true);
      }
    }
  } else {
    std::fprintf(stderr, "scene_bench: the control room has no window manager\n");
  }

  for (int type = 1; type <= (o.routes ? 3 : 0); ++type) {
    const std::string name = "Route_" + std::to_string(type);
    BookTrip(400);
    const int trimsBefore = app.heapTrimmer().trims();
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 30; ++i) {
      app.Step();
      if (vx::SceneManager::activeSceneName() == name && vx::GameObject::FindWithTag("busDirect")) break;
    }
    game::test::RouteDriver driver(1, true);
    // Interleaved: the odd frames without the check for a still picture, to show what it costs.
    Add(rows, Measure(app, name + " driving", o, [&] { driver.Drive(); },
                      [&] { return vx::SceneManager::activeSceneName() == name; }, "  no still check"));
    // The memory below is read in the last route: first it is driven on until the heap's trim
    // for a settled scene has come (the second since the load), as it does a few seconds into
    // every drive.
    for (int i = 0; type == 3 && i < vx::HeapTrimmer::kFramesSettled && app.heapTrimmer().trims() < trimsBefore + 2; ++i) {
      driver.Drive();
      app.Step();
    }
    game::test::RouteDriver::Release();
  }

  // Memory of the last route scene, while it is still loaded.
  const long long meshBytes = vx::Renderer::LoadedMeshBytes();
  long long atlasBytes = 0;
  int atlasW = 0, atlasH = 0;
  if (ImGui::GetCurrentContext()) {
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlasW = atlas->TexWidth;
    atlasH = atlas->TexHeight;
    atlasBytes = static_cast<long long>(atlas->TexWidth) * atlas->TexHeight;  // one channel on the GPU
  }
  const int targetsHeld = vx::RenderTexture::LiveCount();
  const long long targetBytes = vx::RenderTexture::LiveBytes();
  const long long sceneTargetBytes = backend.renderer()->offscreenBytes();
  long long fontFileBytes = 0;  // TTF data the atlas still holds after its upload
  if (ImGui::GetCurrentContext())
    for (const ImFontConfig& c : ImGui::GetIO().Fonts->ConfigData)
      if (c.FontDataOwnedByAtlas) fontFileBytes += c.FontDataSize;
  int musicPieces = 0, musicHeld = 0;
  long long musicAllBytes = 0;  // what the loops would take if all were decoded at once
  if (game::SoundManager* sm = game::SoundManager::instance.Get())
    for (const game::Sound& snd : sm->sounds)
      if (snd.clip && snd.clip->OnDemand()) {
        ++musicPieces;
        musicHeld += snd.clip->Resident() ? 1 : 0;
        musicAllBytes += snd.clip->Frames() * 2 * 2;  // uploaded as 16-bit stereo
      }
  // The floors last: the floor program's window takes the focus, and an unfocused game pauses.
  for (Row& r : rows) RunFloor(r, o);


  std::printf("scene_bench at %dx%d, render scale %s, %d frames per scene\n", o.width, o.height,
              o.scale < 0 ? "auto" : std::to_string(o.scale).substr(0, 4).c_str(), o.frames);
  std::printf("  %-18s %5s %7s %4s | %5s %6s %5s | %5s | %7s %7s %5s | %7s %5s %5s | %6s %5s | %6s %6s %5s | %s\n", "scene", "3D dr",
              "3D tris", "kept", "UI dr", "UI tri", "UI px", "scale", "p50 ms", "p99 ms", "p99/m", "floor", "ratio", "p99/m", "CPU ms",
              "ratio", "alloc", "RSS MB", "RT MB", "fps");
  double floorRss = 0;
  for (const Row& r : rows) {
    floorRss = std::max(floorRss, r.floorRss);
    std::printf("  %-18s %5d %7d %4.2f | %5d %6d %5.2f | %5.2f | %7.2f %7.2f %5.2f | %7.2f %5.2f %5.2f | %6.2f %5.2f | %6.2f %6.1f %5.1f | %5.0f\n",
                r.scene.c_str(), r.draws, r.triangles, r.kept, r.uiDraws, r.uiTriangles,
                r.uiPixels / (static_cast<double>(o.width) * o.height), r.scale, r.p50, r.p99, r.p50 > 0 ? r.p99 / r.p50 : 0, r.floorP50,
                r.floorP50 > 0 ? r.p50 / r.floorP50 : 0, r.floorP50 > 0 ? r.floorP99 / r.floorP50 : 0, r.cpu, r.floorCpu > 0 ? r.cpu / r.floorCpu : 0, r.allocs, r.rss,
                r.textures, r.p50 > 0 ? 1000 / r.p50 : 0);
  }
  const double rssNow = RssMb();
  std::printf("UI px: the UI's covered pixels in windows' worth (the floor draws as many); RT MB: render textures"
              " held (colour, and depth where a 3D picture needs it); the floor's p99/m: its own spread in the same"
              " run, what the machine's stalls alone give; CPU ms: the process's CPU time per frame, all"
              " its threads (mean), and its ratio to the floor's\n");
  std::printf("kept: share of frames whose 3D picture was shown from the kept still one, a frame that drew only the"
              " movers over the kept background counting half (3D dr/tris and the floor count the kept part as"
              " drawn); '3D drawn' rows: the window above with every 3D picture drawn; 'no still check': the"
              " route's odd frames, without describing the 3D for the still check\n");
  std::printf("memory (MB): RSS now %.1f; bare GL floor program %.1f (goal: RSS <= floor + 60 = %.1f)\n", rssNow,
              floorRss, floorRss + 60);
  std::printf("  process before the window %.1f; window, GL context and run-long objects +%.1f; first frame +%.1f\n",
              rssStart, rssRunLong - rssStart, rssWindow - rssRunLong);
  std::printf("  audio clips decoded: %d, %.1f MB of samples (held by the audio library); music loops decoded on"
              " demand: %d of %d held now (all at once would be %.1f MB)\n",
              vx::AudioClip::LiveCount(), static_cast<double>(vx::AudioClip::LiveBytes()) / 1048576.0, musicHeld,
              musicPieces, static_cast<double>(musicAllBytes) / 1048576.0);
  std::printf("  font files kept for the atlas %.1f (the ladder of sizes loads one copy of the TTF per size;"
              " freed once the atlas is on the GPU)\n",
              static_cast<double>(fontFileBytes) / 1048576.0);
  std::printf("  resident: anonymous %.1f (heap, GL driver, textures), files %.1f (code, fonts mapped); peak %.1f\n",
              StatusMb("RssAnon"), StatusMb("RssFile"), StatusMb("VmHWM"));
  std::printf("  heap in use %.1f in arenas + %.1f in mapped blocks (after opening %.1f in arenas; the GL driver's own"
              " allocations and texture storage count here); freed but held %.1f; given back by trims after scene swaps"
              " %.1f (%d trims)\n",
              HeapMb(), HeapMappedMb(), heapAfterOpen, HeapFreeHeldMb(), static_cast<double>(app.heapTrimmer().totalReturned()) / kMb,
              app.heapTrimmer().trims());
  std::printf("  render textures held: %d, %.1f MB (offscreen 3D target %.1f; the rest cached UI layers, frozen"
              " backdrops, camera pictures)\n",
              targetsHeld, static_cast<double>(targetBytes) / kMb, static_cast<double>(sceneTargetBytes) / kMb);
  std::printf("  meshes of the loaded scene %.1f (CPU copies; the driver holds another); font atlas %dx%d %.1f;"
              " rest (GL driver, code, audio buffers) %.1f\n",
              static_cast<double>(meshBytes) / kMb, atlasW, atlasH, static_cast<double>(atlasBytes) / kMb,
              rssNow - HeapMb());
  const auto trimStart = Clock::now();
  const long long trimmed = vx::HeapTrimmer::TrimNow();
  const double trimMs = std::chrono::duration<double, std::milli>(Clock::now() - trimStart).count();
  std::printf("  a trim now would give back %.1f more, in %.2f of a 60 fps frame's time\n", static_cast<double>(trimmed) / kMb,
              trimMs / (1000.0 / 60));
  return 0;
}
