// The real game binary under Xvfb, in English and German at 1280×720 and 1920×1080: the planet
// panel's "Why?" breakdown, the numbers beside its bars, the colour-blind accents on the star map
// and the larger text size in the finance window. Skipped without Xvfb.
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

int Differing(const Image& a, const Image& b, Box box) {
  const float s = static_cast<float>(a.w) / 1920.0f;
  int hit = 0;
  for (int y = static_cast<int>(box.y0 * s); y < static_cast<int>(box.y1 * s); ++y)
    for (int x = static_cast<int>(box.x0 * s); x < static_cast<int>(box.x1 * s); ++x)
      hit += std::abs(a.At(x, y)[0] - b.At(x, y)[0]) + std::abs(a.At(x, y)[1] - b.At(x, y)[1]) > 60;
  return hit;
}
template <class Pred> float RightEdge(const Image& img, Box b, Pred pred) {
  const float s = static_cast<float>(img.w) / 1920.0f;
  for (int x = static_cast<int>(b.x1 * s) - 1; x >= static_cast<int>(b.x0 * s); --x)
    for (int y = static_cast<int>(b.y0 * s); y < static_cast<int>(b.y1 * s); ++y)
      if (pred(img.At(x, y))) return static_cast<float>(x) / s;
  return 0;
}

bool Bright(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// The desert world's colour-blind accent (1.0, 0.45, 0.56); its standard accent is sand.
bool Pink(const unsigned char* p) { return p[0] > 225 && p[1] > 85 && p[1] < 150 && p[2] > 110 && p[2] < 180; }

struct Shots {
  Image mapEn, whyEn, finEn, finDe, mapDe, whyDe;
};

// One run of the game with these settings; the screenshots in `dir`.
void RunGame(const std::string& display, int width, int height, const std::string& prefs, const fs::path& dir) {
  vx::test::TempFolder data, config;
  std::ofstream(config.path() / "prefs.json")
      << "{ \"Lang\": 0, " << prefs
      << " \"TutorialControlroom1\": \"yes\", \"TutorialControlroom2\": \"yes\", \"TutorialControlroom3\": \"yes\","
         " \"TutorialRoute\": \"yes\" }\n";
  std::ofstream script(dir / "script.txt");
  const auto shot = [&](const char* name) { return "screenshot " + (dir / name).string() + "\n"; };
  // Ferrox neighbours the start planet; after the language switch the second tap reopens its panel.
  script << "load ControlRoom\nwait 1\nclick tab1\nframes 2\nclick Ferrox\nframes 2\n" << shot("map_en.png")
         << "click whyButton\nframes 2\n" << shot("why_en.png") << "click tab5\nframes 2\n" << shot("fin_en.png")
         << "lang 1\nframes 3\n" << shot("fin_de.png") << "click tab1\nframes 2\nclick Ferrox\nframes 2\nclick Ferrox\n"
         << "frames 2\n" << shot("map_de.png") << "click whyButton\nframes 2\n" << shot("why_de.png") << "quit\n";
  script.close();
  const std::string cmd = "timeout 240 env DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " +
                          std::string(VX_BINARY_DIR) + "/vexaloria --data-dir " + data.path().string() +
                          " --config-dir " + config.path().string() + " --width " + std::to_string(width) +
                          " --height " + std::to_string(height) + " --script " + (dir / "script.txt").string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

class AccessScreenTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AccessScreenTest, WhyBarsPaletteAndTextSizeInBothLanguages) {
  vx::test::XvfbServer xvfb(231, 270, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  const auto [width, height] = GetParam();
  vx::test::TempFolder plainDir, accessDir;
  RunGame(xvfb.display(), width, height, "\"MapPalette\": \"standard\", \"TextSize\": 1.0,", plainDir.path());
  RunGame(xvfb.display(), width, height, "\"MapPalette\": \"colourblind\", \"TextSize\": 1.4,", accessDir.path());
  const auto load = [](const fs::path& d) {
    return Shots{Image(d / "map_en.png"), Image(d / "why_en.png"), Image(d / "fin_en.png"),
                 Image(d / "fin_de.png"), Image(d / "map_de.png"), Image(d / "why_de.png")};
  };
  const Shots plain = load(plainDir.path()), access = load(accessDir.path());
  for (const Shots* s : {&plain, &access})
    for (const Image* img : {&s->mapEn, &s->whyEn, &s->finEn, &s->finDe, &s->mapDe, &s->whyDe}) {
      ASSERT_TRUE(img->loaded());
      ASSERT_EQ(img->w, width);
    }
  // The panel's lower half: the offers, then their breakdown in its place.
  const Box offers{1350, 680, 1880, 900};
  EXPECT_GT(Differing(plain.mapEn, plain.whyEn, offers), 800) << "the breakdown replaces the offers";
  EXPECT_GT(Differing(plain.mapDe, plain.whyDe, offers), 800);
  // The numbers beside the crime, police and conflict bars.
  const Box numbers{1760, 500, 1850, 610};
  for (const Image* img : {&plain.mapEn, &plain.mapDe, &access.mapEn})
    EXPECT_GT(Count(*img, numbers, Bright), 10) << "bar values";  // three thin digits at 1280×720
  // The desert worlds' accents turn pink in the colour-blind palette only.
  const Box map{0, 120, 1300, 1000};
  EXPECT_LT(Count(plain.mapEn, map, Pink), 20);
  EXPECT_GT(Count(access.mapEn, map, Pink), 150);
  // The larger text size: the first credit's name runs further right, short of its buttons.
  const Box credit{180, 430, 1150, 490};
  for (auto [big, normal] : {std::pair{&access.finEn, &plain.finEn}, {&access.finDe, &plain.finDe}}) {
    const float grown = RightEdge(*big, credit, Bright), before = RightEdge(*normal, credit, Bright);
    EXPECT_GT(before, 500);
    EXPECT_GT(grown, before * 1.2f) << "1.4 × the text size";
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AccessScreenTest, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
