// The desktop's game-services screens in the real window under Xvfb: the unlock toast, the
// achievements screen and the leaderboard, in English and German, at 1280×720 and 1920×1080.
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

using Box = vx::test::ReferenceBox;  // reference units (1920×1080), y down
using vx::test::Share;
using vx::test::Span;

// The pixel tests read p as red, green and blue bytes, and no colour passes two of them. White
// (255, 255, 255), for example, is Bright, but its blue of 255 keeps it out of Gold and its red
// out of Cyan.
bool Gold(const unsigned char* p) { return p[0] > 220 && p[1] > 170 && p[2] < 130; }
bool Cyan(const unsigned char* p) { return p[2] > 170 && p[1] > 140 && p[0] < 130; }
bool Bright(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// The lower limit on blue keeps black out, so an area that was never drawn does not count as a
// panel.
bool Navy(const unsigned char* p) { return p[0] < 40 && p[1] < 50 && p[2] > 30 && p[2] < 90; }

// The parameter is the window's width and height in pixels, while the boxes below stay in
// reference units for both sizes.
class GameServicesScreenTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(GameServicesScreenTest, ToastAchievementsAndLeaderboardShowWhatTheyMust) {
  vx::test::XvfbServer xvfb(190, 240, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  const auto [width, height] = GetParam();
  vx::test::TempFolder data, config, shots;
  const fs::path dir = shots.path();
  // Gives one script line that saves a picture as name.png in the shots folder; the names must
  // match the files loaded after the run.
  auto shot = [&](const std::string& name) { return "screenshot " + (dir / (name + ".png")).string() + "\n"; };
  // 12 trips and 260000 in cash without credits unlock two achievements; 60 % towards 20 trips.
  std::ofstream(dir / "script.txt") << "wait 1\nset trips 12\nset money 260000\n"
                                    << "call PlayCloudDataManager.SetPlayGamesService\nwait 0.7\n" << shot("toast")
                                    << "wait 4\n"
                                    << "call PlayCloudDataManager.ShowAchievment\nframes 2\n" << shot("ach_en")
                                    << "click closeButton\ncall PlayCloudDataManager.ShowLeaderboard\nframes 2\n"
                                    << shot("lb_en") << "click closeButton\nlang 1\n"
                                    << "call PlayCloudDataManager.ShowAchievment\nframes 2\n" << shot("ach_de")
                                    << "click closeButton\ncall PlayCloudDataManager.ShowLeaderboard\nframes 2\n"
                                    << shot("lb_de") << "quit\n";
  // Data and config folders are new for each size, so no earlier unlock or score can change the
  // pictures. The timeout ends a hanging game with a non-zero status, which fails the check below
  // instead of blocking the test run.
  const std::string cmd = "timeout 180 env DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 USER=ada " +
                          std::string(VX_BINARY_DIR) + "/vexaloria --scene Start --data-dir " + data.path().string() +
                          " --config-dir " + config.path().string() + " --width " + std::to_string(width) +
                          " --height " + std::to_string(height) + " --script " + (dir / "script.txt").string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Image toast(dir / "toast.png"), achEn(dir / "ach_en.png"), achDe(dir / "ach_de.png"), lbEn(dir / "lb_en.png"),
      lbDe(dir / "lb_de.png");
  // Wrong sizes stop the test here, because colour shares from a picture that is missing or has
  // other dimensions would say nothing about the layout.
  for (const Image* img : {&toast, &achEn, &achDe, &lbEn, &lbDe}) {
    ASSERT_TRUE(img->loaded());
    ASSERT_EQ(img->w, width);
    ASSERT_EQ(img->h, height);
  }

  // Toast: two notices stacked at the top centre, navy with the gold headline.
  EXPECT_GT(Share(toast, Box{1120, 60, 1350, 130}, Navy), 0.8f) << "first toast panel";
  // Letters cover little of their box, so a few percent of gold is enough to prove that a headline
  // is there.
  EXPECT_GT(Share(toast, Box{678, 42, 1000, 80}, Gold), 0.04f) << "first toast headline";
  // The same box as for the first headline, moved down by 138 units (42 to 180), the distance
  // between the stacked notices.
  EXPECT_GT(Share(toast, Box{678, 180, 1000, 218}, Gold), 0.04f) << "second toast headline";
  EXPECT_GT(Share(toast, Box{590, 70, 650, 120}, Cyan), 0.3f) << "the minibus icon";

  for (const Image* ach : {&achEn, &achDe}) {
    // Row 0 unlocked: a full gold bar and the gold date column; row 2 at 60 %: cyan up to 60 %.
    EXPECT_GT(Share(*ach, Box{990, 209, 1400, 219}, Gold), 0.8f) << "unlocked bar";
    EXPECT_GT(Share(*ach, Box{1440, 190, 1650, 250}, Gold), 0.03f) << "unlock date";
    // Sixty percent of the stretch from 990 to 1400 ends at 990 + 0.6 × 410 = 1236. This box stops
    // before that at 1220 and the next starts after it at 1260, so the exact edge of the fill is
    // not tested.
    EXPECT_GT(Share(*ach, Box{990, 457, 1220, 467}, Cyan), 0.8f) << "60 % bar";
    EXPECT_LT(Share(*ach, Box{1260, 457, 1400, 467}, Cyan), 0.05f) << "the rest of the bar is empty";
    EXPECT_GT(Share(*ach, Box{268, 186, 300, 226}, Cyan), 0.5f) << "coloured icon once unlocked";
    // The icon box of row 0 moved down by 248 units, two rows of 124 each.
    EXPECT_LT(Share(*ach, Box{268, 434, 300, 474}, Cyan), 0.05f) << "grey icon while locked";
    // A strip beside the rows over the full height, where a single bright pixel is enough to fail.
    EXPECT_EQ(Share(*ach, Box{60, 0, 220, 1080}, Bright), 0.0f) << "the scene behind is dimmed";
  }
  const Box title{180, 60, 900, 120};
  // The text is not read, only its extent compared: had the language switch no effect, both spans
  // would be equal and the margin of 100 would fail.
  EXPECT_GT(Span(achEn, title, Bright), Span(achDe, title, Bright) + 100) << "\"Achievements\" is longer than \"Erfolge\"";

  for (const Image* lb : {&lbEn, &lbDe}) {
    EXPECT_GT(Share(*lb, Box{440, 258, 1480, 318}, Gold), 0.02f) << "the first place in gold";
    EXPECT_GT(Share(*lb, Box{1380, 262, 1450, 314}, Gold), 0.05f) << "its trips";
    // With fresh folders only one profile has a score, so the area under the first row must stay
    // plain panel colour.
    EXPECT_GT(Share(*lb, Box{1000, 400, 1400, 900}, Navy), 0.9f) << "no more rows";
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GameServicesScreenTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& size) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined with an x, as in 1280x720.
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
