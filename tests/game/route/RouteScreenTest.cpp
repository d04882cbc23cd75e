// The route HUD in a real window under Xvfb (Mesa's software rasteriser): on the city ring,
// whose lit windows and glowing lines are the brightest scenery, the HUD panels hold back what
// is behind them, so no band of scenery shows through. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/XvfbServer.h"

namespace {
namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  explicit Image(const fs::path& file) {
    int n = 0;
    unsigned char* p = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (p) rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
    stbi_image_free(p);
  }
  bool loaded() const { return !rgba.empty(); }
  float Luma(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
  }
};

// A plain stretch of a panel, in 1920×1080 reference units (y down): nothing is drawn on it but
// the panel's own fill.
struct Box {
  const char* what;
  float x0, y0, x1, y1;
};

// The spread of brightness across the box: a flat fill has next to none.
float Spread(const Image& img, const Box& b) {
  const float s = static_cast<float>(img.w) / 1920.0f;
  float lo = 1e9f, hi = -1e9f;
  for (int y = static_cast<int>(b.y0 * s); y < static_cast<int>(b.y1 * s); ++y)
    for (int x = static_cast<int>(b.x0 * s); x < static_cast<int>(b.x1 * s); ++x) {
      lo = std::min(lo, img.Luma(x, y));
      hi = std::max(hi, img.Luma(x, y));
    }
  return hi - lo;
}

TEST(RouteScreenTest, HudPanelsOnTheCityRingShowNoSceneryThrough) {
  vx::test::XvfbServer xvfb(200, 240, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  vx::test::TempFolder data, config, shots;
  const fs::path dir = shots.path();
  const fs::path script = dir / "script.txt";
  // A test drive on the ring: the towers' windows pass behind the panels while the bus moves.
  std::ofstream(script) << "wait 1\n"
                        << "screenshot " << (dir / "standing.png").string() << "\n"
                        << "key W down\nwait 3\n"
                        << "screenshot " << (dir / "driving.png").string() << "\n"
                        << "quit\n";
  const std::string cmd = "timeout 180 env DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " +
                          std::string(VX_BINARY_DIR) + "/vexaloria --data-dir " + data.path().string() +
                          " --config-dir " + config.path().string() +
                          " --width 1920 --height 1080 --seed 4 --scene Route_3 --script " + script.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const Box plain[] = {
      {"message panel, left", 470, 34, 760, 126},
      {"message panel, right", 1160, 34, 1450, 126},
      {"thrust panel, left of the lever", 1772, 430, 1800, 760},
      {"thrust panel, right of the lever", 1862, 430, 1890, 760},
  };
  for (const char* shot : {"standing.png", "driving.png"}) {
    const Image img(dir / shot);
    ASSERT_TRUE(img.loaded()) << shot;
    for (const Box& b : plain) EXPECT_LT(Spread(img, b), 12) << shot << ": " << b.what;
  }
}

}  // namespace
