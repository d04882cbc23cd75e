// The real game binary under Xvfb: eight settled trips with a credit taken and paid back, then
// the finance window's ledger (table with green and red amounts, the cash and credit series of
// the chart) and the overview's career record, in English and German at 1280×720 and 1920×1080.
// Skipped without Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/ScreenImage.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using Image = vx::test::ScreenImage;
using Box = vx::test::ReferenceBox;
template <class Pred> int Count(const Image& img, Box b, Pred pred) { return vx::test::CountPixels(img, b, pred); }

// The rightmost column in `b` holding a matching pixel, in reference units (0: none).
template <class Pred> float RightEdge(const Image& img, Box b, Pred pred) {
  // The scale comes from the width alone, 1280 / 1920 = 0.667 for the small window. It serves for
  // y too because both tested sizes are 16:9.
  const float s = static_cast<float>(img.w) / 1920.0f;
  // Columns run from right to left, so the first match is the rightmost one. x1 and y1 are
  // exclusive: with x from 40 to 1100 at width 1280 the scan goes from column 732 down to 26.
  for (int x = static_cast<int>(b.x1 * s) - 1; x >= static_cast<int>(b.x0 * s); --x)
    for (int y = static_cast<int>(b.y0 * s); y < static_cast<int>(b.y1 * s); ++y)
      if (pred(img.At(x, y))) return static_cast<float>(x) / s;
  // No match gives 0, which lies left of any hit in a box starting at x = 40, so a blank German
  // row fails the comparison at the end of the test.
  return 0;
}

// The tests read p as red, green, blue. The limits of the five colours do not overlap, so a pixel
// counts for one colour at most.
bool Lime(const unsigned char* p) { return p[1] > 200 && p[0] < 120 && p[2] < 120; }
bool Red(const unsigned char* p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; }
bool Cyan(const unsigned char* p) { return p[2] > 200 && p[1] > 170 && p[0] < 110; }
// Green between 111 and 189 keeps this apart from Red, which needs green below 80, and from
// Bright, which needs it above 200.
bool Orange(const unsigned char* p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 110; }
bool Bright(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

class LedgerScreenTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LedgerScreenTest, LedgerChartAndCareerRecordShowInBothLanguages) {
  vx::test::XvfbServer xvfb(191, 230, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  const auto [width, height] = GetParam();
  // Each window size starts with its own data and config folders, so no save or setting carries
  // over from the other run.
  vx::test::TempFolder data, config, shots;
  const fs::path dir = shots.path();
  std::ofstream script(dir / "script.txt");
  script << "load ControlRoom\nwait 1\n";
  for (int i = 1; i <= 8; ++i) {
    // Trip 3, for example, gets revenue 7100, taxes 460, an event cost of 300 and distance 150.
    // Only trips 3 and 6 carry an event cost. setAfterTripValues must be set again each round,
    // before the room is loaded, because it arms the settlement.
    script << "set currentTrip.ticketRevenue " << 5000 + 700 * i << "\nset currentTrip.taxes " << 400 + 20 * i
           << "\nset specialEventCost " << (i % 3 == 0 ? 100 * i : 0) << "\nset currentTrip.distance " << 120 + 10 * i
           << "\nset currentTrip.normalTravelTime 10\nset uiTripData.tripTime 6\nset trips " << i
           << "\nset setAfterTripValues true\nset newStart false\nset bus.tank 200\nset bus.state 80\n"
           << "load ControlRoom\nwait 1\n";
    // The credit is taken after trip 2 is settled and returned after trip 5, so it is held while
    // trips 3, 4 and 5 are settled and the credit series has something to show.
    if (i == 2) script << "click tab5\nframes 2\nclick takeButton1\nframes 1\nclick ok\nframes 1\nclick tab0\n";
    if (i == 5) script << "click tab5\nframes 2\nclick returnButton1\nframes 1\nclick ok\nframes 1\nclick tab0\n";
  }
  // The language changes while the career record is open, so its labels must follow in place. The
  // German ledger is then reached through tab5 alone, without another click on ledgerButton.
  script << "click tab5\nframes 2\nclick ledgerButton\nframes 3\nscreenshot " << (dir / "ledger_en.png").string()
         << "\nclick tab0\nframes 2\nclick careerStatsButton\nframes 3\nscreenshot " << (dir / "stats_en.png").string()
         << "\nlang 1\nframes 3\nscreenshot " << (dir / "stats_de.png").string() << "\nclick tab5\nframes 3\nscreenshot "
         << (dir / "ledger_de.png").string() << "\nquit\n";
  // Closing flushes the script to disk before the game reads it.
  script.close();
  // A game that hangs is stopped after 240 seconds, and timeout then returns a nonzero status,
  // which fails the assertion below.
  const std::string cmd = "timeout 240 env DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " +
                          std::string(VX_BINARY_DIR) + "/vexaloria --data-dir " + data.path().string() +
                          " --config-dir " + config.path().string() + " --width " + std::to_string(width) +
                          " --height " + std::to_string(height) + " --script " + (dir / "script.txt").string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Image ledgerEn(dir / "ledger_en.png"), ledgerDe(dir / "ledger_de.png"), statsEn(dir / "stats_en.png"),
      statsDe(dir / "stats_de.png");
  for (const Image* img : {&ledgerEn, &ledgerDe, &statsEn, &statsDe}) {
    ASSERT_TRUE(img->loaded());
    // RightEdge derives its scale from the image width, so a window of another size would shift
    // the boxes.
    ASSERT_EQ(img->w, width);
  }
  // The table on the left of the finance sheet, the chart on the right.
  const Box table{180, 360, 1020, 900}, chart{1065, 400, 1730, 860};
  for (const Image* img : {&ledgerEn, &ledgerDe}) {
    EXPECT_GT(Count(*img, table, Lime), 200) << "fares in green";
    EXPECT_GT(Count(*img, table, Red), 100) << "taxes in red";
    EXPECT_GT(Count(*img, chart, Cyan), 500) << "the cash series";
    EXPECT_GT(Count(*img, chart, Orange), 200) << "the credit series";
  }
  // The career record over the main text; its German labels run longer.
  const Box stats{40, 160, 1100, 540};
  EXPECT_GT(Count(statsEn, stats, Bright), 2000);
  EXPECT_GT(RightEdge(statsDe, Box{40, 320, 1100, 380}, Bright), RightEdge(statsEn, Box{40, 320, 1100, 380}, Bright))
      << "\"Durchschnittliches Ergebnis\" is longer than \"Average result\"";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LedgerScreenTest, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& size) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "1280x720" with a plain x.
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
