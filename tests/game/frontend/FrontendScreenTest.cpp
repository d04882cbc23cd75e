// The real game binary in a window under Xvfb with Mesa's software rasteriser: the intro in
// English and German, the title screen and the loading overlay, each checked for what must be on screen, at 1280×720 and 1920×1080. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


#include "tests/engine/storage/TempFolder.h"
#include "tests/support/ScreenImage.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using Image = vx::test::ScreenImage;

// A region in reference units (1920×1080, y down from the top): the game's UI scales the
// reference to the window, so the same box holds the same control at every 16:9 size.
using Box = vx::test::ReferenceBox;  // reference units (1920×1080), y down
using vx::test::Share;
using vx::test::Span;

bool Bright(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool Cyan(const unsigned char* p) { return p[2] > 170 && p[1] > 140 && p[0] < 130; }
bool Orange(const unsigned char* p) { return p[0] > 190 && p[1] > 100 && p[1] < 190 && p[2] < 90; }

float Luminance(const Image& img, Box b) {
  float sum = 0;
  float n = 0;
  Share(img, b, [&](const unsigned char* p) {
    sum += 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    n += 1;
    return false;
  });
  return n > 0 ? sum / n : 0;
}

class FrontendScreenTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FrontendScreenTest, IntroTitleScreenAndOverlayShowWhatTheyMust) {
  vx::test::XvfbServer xvfb(140, 190, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  const auto [width, height] = GetParam();
  vx::test::TempFolder data, config, shots;
  const fs::path dir = shots.path();
  const fs::path script = dir / "script.txt";
  std::ofstream(script) << "wait 4\n"
                        << "screenshot " << (dir / "intro_en.png").string() << "\n"
                        << "click germanButton\nframes 2\n"
                        << "screenshot " << (dir / "intro_de.png").string() << "\n"
                        << "click englishButton\nclick skipButton\nwait 1.5\n"
                        << "screenshot " << (dir / "start.png").string() << "\n"
                        << "call LoadScene.GoToStart\nframes 2\n"
                        << "screenshot " << (dir / "overlay.png").string() << "\n"
                        << "quit\n";
  const std::string cmd = "timeout 180 env DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " +
                          std::string(VX_BINARY_DIR) + "/vexaloria --data-dir " + data.path().string() +
                          " --config-dir " + config.path().string() + " --width " + std::to_string(width) +
                          " --height " + std::to_string(height) + " --script " + script.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Image en(dir / "intro_en.png"), de(dir / "intro_de.png"), start(dir / "start.png"), overlay(dir / "overlay.png");
  for (const Image* img : {&en, &de, &start, &overlay}) {
    ASSERT_TRUE(img->loaded());
    ASSERT_EQ(img->w, width);
    ASSERT_EQ(img->h, height);
  }

  // Intro: the faded-in title, the tagline in each language, the language buttons.
  const Box introTitle{200, 175, 1720, 325}, tagline{160, 325, 1760, 385}, englishButton{660, 870, 700, 910};
  EXPECT_GT(Share(en, introTitle, Bright), 0.05f) << "intro title";
  EXPECT_GT(Share(en, englishButton, Cyan), 0.8f) << "language button";
  const float enSpan = Span(en, tagline, Cyan), deSpan = Span(de, tagline, Cyan);
  EXPECT_GT(enSpan, 600);  // "An interplanetary bus company"
  EXPECT_GT(deSpan, enSpan + 60) << "the German tagline is the longer one";
  EXPECT_LT(deSpan, 1500);

  // Title screen: title top left, the orange start button, the language buttons top right; no
  // developer quick-start row (that needs the "--dev" switch).
  const Box startTitle{120, 120, 1300, 250}, startButton{140, 450, 200, 530}, controlRoom{1020, 880, 1060, 920};
  EXPECT_GT(Share(start, startTitle, Bright), 0.08f) << "start title";
  EXPECT_GT(Share(start, startButton, Orange), 0.8f) << "start button";
  EXPECT_LT(Share(start, controlRoom, Cyan), 0.05f) << "the quick-start control room button is a developer's";
  EXPECT_GT(Share(start, Box{1330, 135, 1830, 175}, Bright), 0.02f) << "language button labels";

  // Overlay: the screen behind is dimmed, the arc has swept past 45 degrees, the percentage
  // shows in the middle of the ring.
  EXPECT_LT(Luminance(overlay, startTitle), Luminance(start, startTitle) * 0.6f) << "dimming";
  EXPECT_GT(Share(overlay, Box{1035, 405, 1055, 425}, Cyan), 0.3f) << "swept arc at 45 degrees";
  EXPECT_GT(Share(overlay, Box{880, 470, 1040, 530}, Bright), 0.05f) << "percentage";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, FrontendScreenTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
