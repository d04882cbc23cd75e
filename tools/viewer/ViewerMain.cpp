// vx_viewer: opens the desktop backend on the demo scene, runs N frames, writes a screenshot;
// `--bench` times 600 frames against the 33.3 ms budget and counts heap allocations per frame.
//   vx_viewer [--frames N] [--shot FILE] [--width W --height H] [--bench]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "bench/support/AllocationCounter.h"  // the benchmarks' counter: the figure means the same
#include "engine/platform/App.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"

int main(int argc, char** argv) {
  int frames = 60, width = 1280, height = 720;
  bool bench = false;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--frames") frames = std::atoi(next().c_str());
    else if (a == "--shot") shot = next();
    else if (a == "--width") width = std::atoi(next().c_str());
    else if (a == "--height") height = std::atoi(next().c_str());
    else if (a == "--bench") bench = true;
    else {
      std::fprintf(stderr, "usage: vx_viewer [--frames N] [--shot FILE] [--width W --height H] [--bench]\n");
      return 2;
    }
  }
  // Keep the viewer's window size out of the player's settings.
  vx::PlayerPrefs::ResetForTests(std::filesystem::temp_directory_path() / "vx_viewer_config");
  vx::PlayerPrefs::DeleteAll();

  vx::AppConfig config;
  config.width = width;
  config.height = height;
  config.title = "vx_viewer";
  vx::App app(std::make_unique<vx::DesktopBackend>(), config);
  std::string error;
  if (!app.Init(&error)) {
    std::fprintf(stderr, "vx_viewer: %s\n", error.c_str());
    return 1;
  }
  viewer::BuildDemoScene();

  if (!bench) {
    for (int i = 0; i < frames && app.Step(); ++i) {}
  } else {
    // Warm-up: uploads, particle pools and the quad buffer reach their steady size.
    for (int i = 0; i < 120 && app.Step(); ++i) {}
    constexpr int kFrames = 600;
    std::vector<double> ms;
    ms.reserve(kFrames);
    const uint64_t allocBefore = static_cast<uint64_t>(vx::bench::Allocations().load());
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      if (!app.Step()) break;
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const uint64_t allocs = static_cast<uint64_t>(vx::bench::Allocations().load()) - allocBefore;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double budget = 1000.0 / 30.0;
    const double p50 = sorted[sorted.size() / 2];
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const auto& st = static_cast<vx::DesktopBackend&>(app.backend()).renderer()->stats();
    std::printf("frames %zu at %dx%d; draw calls %d, triangles %d, particles %d, glyphs %d\n", ms.size(),
                app.backend().Width(), app.backend().Height(), st.drawCalls, st.triangles, st.particles, st.glyphs);
    std::printf("median frame %.1f%% of the 33.3 ms budget, p99 %.1f%% of budget, p99/p50 %.2f\n", 100 * p50 / budget,
                100 * p99 / budget, p99 / p50);
    std::printf("heap allocations per steady frame %.3f (%llu over %zu frames)\n",
                static_cast<double>(allocs) / static_cast<double>(ms.size()), static_cast<unsigned long long>(allocs),
                ms.size());
  }
  if (!shot.empty()) {
    if (!app.backend().Screenshot(shot, &error)) {
      std::fprintf(stderr, "vx_viewer: screenshot failed: %s\n", error.c_str());
      return 1;
    }
    std::printf("wrote %s\n", shot.c_str());
  }
  return 0;
}
