// The options window (with its controls and developer panels), a tutorial step in the control
// room and on the route, and the rental offer, in the real window under Xvfb in English and
// German at 1280×720 and 1920×1080. The game's own layout check judges every shown state
// (no text larger than its box, no two controls on each other, nothing past the screen); the
// pixels show the windows are drawn with their colours and texts. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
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

// Each colour test reads the first three bytes of a pixel with strict bounds. Orange and Red
// overlap where the second byte is 101 to 109: 200, 105, 50 passes both. The shares measured below
// are therefore independent counts, not parts of one whole.
bool Bright(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool Cyan(const unsigned char* p) { return p[2] > 170 && p[1] > 140 && p[0] < 130; }
bool Orange(const unsigned char* p) { return p[0] > 190 && p[1] > 100 && p[1] < 190 && p[2] < 90; }
bool Red(const unsigned char* p) { return p[0] > 180 && p[1] < 110 && p[2] < 120; }
bool Navy(const unsigned char* p) { return p[0] < 40 && p[1] < 50 && p[2] > 30 && p[2] < 90; }

// Window size in pixels, used both for the game's command line and for the expected size of its
// screenshots.
struct Size {
  int w, h;
};

// Run plays one script in a fresh game process, Layouts picks the layout answers out of its output
// and ExpectClean judges a range of them. Shot and Load share a path rule, so a picture is loaded
// by the name its script line gave it.
class WindowsScreenTest : public ::testing::TestWithParam<Size> {
 protected:
  // Runs the game with `script` in `scene`, the stored settings `prefs`; the answers, one a line.
  std::vector<nlohmann::json> Run(const vx::test::XvfbServer& xvfb, const std::string& scene, const std::string& prefs,
                                  const std::string& script) {
    // Both folders are new for each call, so a run starts from nothing but the prefs written here.
    vx::test::TempFolder data, config;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(config.path() / "prefs.json") << prefs;
    // Named by scene alone: a second run in the same scene overwrites both files, which is fine
    // because the answers are already in memory.
    const fs::path file = shots_.path() / (scene + "_script.txt"), out = shots_.path() / (scene + "_out.txt");
    // Without the closing quit the game would go on until the 180 second timeout, which ends with
    // a non-zero status.
    std::ofstream(file) << script << "quit\n";
    const std::string cmd = "timeout 180 env DISPLAY=" + xvfb.display() +
                            " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " + std::string(VX_BINARY_DIR) +
                            "/vexaloria --scene " + scene + " --data-dir " + data.path().string() + " --config-dir " +
                            config.path().string() + " --width " + std::to_string(GetParam().w) + " --height " +
                            std::to_string(GetParam().h) + " --script " + file.string() + " > " + out.string() + " 2>/dev/null";
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The answers printed before a failure are still read.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<nlohmann::json> answers;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] == '{') answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
  }
  // The layout answers in script order.
  static std::vector<nlohmann::json> Layouts(const std::vector<nlohmann::json>& answers) {
    std::vector<nlohmann::json> out;
    // Malformed JSON was parsed with exceptions off into a discarded value, which is no object and
    // drops out here.
    for (const nlohmann::json& a : answers)
      if (a.is_object() && a.contains("problems")) out.push_back(a);
    return out;
  }
  // Layout answers first .. first+count: each judged at least `minimum`, found nothing wrong.
  static void ExpectClean(const std::vector<nlohmann::json>& layouts, size_t first, size_t count, int minimum,
                          const std::string& what) {
    // Guards the indexing below: first 5 with count 3 needs 8 answers. A failure leaves only this
    // helper, and the test goes on.
    ASSERT_GE(layouts.size(), first + count) << what << ": every layout line answered";
    for (size_t i = first; i < first + count; ++i) {
      SCOPED_TRACE(what + ", layout check " + std::to_string(i - first + 1));
      // A check that looked at nothing would also report no problems, so a minimum is required; a
      // missing count reads as 0.
      EXPECT_GE(layouts[i].value("checked", 0), minimum);
      EXPECT_TRUE(layouts[i]["problems"].empty()) << layouts[i]["problems"].dump(1);
    }
  }
  std::string Shot(const std::string& name) { return "screenshot " + (shots_.path() / (name + ".png")).string() + "\n"; }
  Image Load(const std::string& name) {
    Image img(shots_.path() / (name + ".png"));
    EXPECT_TRUE(img.loaded()) << name;
    // A picture that didn't load gives one failure, not two more about its size.
    if (img.loaded()) {
      EXPECT_EQ(img.w, GetParam().w);
      EXPECT_EQ(img.h, GetParam().h);
    }
    return img;
  }
  static std::string Repeat(const std::string& lines, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += lines;
    return out;
  }
  // A member, so that scripts and pictures from several runs last until the pixel checks.
  vx::test::TempFolder shots_;
};

TEST_P(WindowsScreenTest, OptionsTutorialsAndRentalFitInBothLanguages) {
  vx::test::XvfbServer xvfb(300, 340, "1920x1080x24");
  // Leaves the test body before any game is started.
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  for (int lang = 0; lang < 2; ++lang) {
    SCOPED_TRACE(lang == 0 ? "English" : "German");
    const std::string L = lang == 0 ? "_en" : "_de";
    const std::string langPref = "\"Lang\": " + std::to_string(lang);
    // Marks the tutorials as done for the rental run; the other two runs store only the language,
    // so their tutorials appear.
    const std::string allDone = "{" + langPref +
                                ", \"TutorialControlroom1\": \"yes\", \"TutorialControlroom2\": \"yes\", "
                                "\"TutorialControlroom3\": \"yes\", \"TutorialRoute\": \"yes\"}";

    // The room's first tutorial, step by step (each step's text in its box), then the options
    // window with each of its panels.
    const auto room = Run(xvfb, "ControlRoom", "{" + langPref + "}",
                          "wait 1.5\nlayout TutorialControlroom1\n" + Shot("tut" + L) +
                              Repeat("click continueButton\nframes 8\nlayout TutorialControlroom1\n", 4) +
                              "click optionsButton\nwait 0.5\nlayout OptionsWindow\n" + Shot("opt" + L) +
                              "click controlsButton\nframes 2\nlayout OptionsWindow\n" + Shot("ctl" + L) +
                              "click controlsCloseButton\n" + Repeat("click versionText\n", 10) +
                              "frames 2\nlayout OptionsWindow\n" + Shot("dev" + L));
    const auto roomLayouts = Layouts(room);
    // One layout before the clicks, four after continue clicks and three of the options window: 1
    // + 4 + 3 = 8. An exact count matters because the ranges below go by position, 0 to 4 and 5 to
    // 7.
    EXPECT_EQ(roomLayouts.size(), 8u);
    ExpectClean(roomLayouts, 0, 5, 2, "room tutorial");
    ExpectClean(roomLayouts, 5, 3, 30, "options");
    const auto rental = Run(xvfb, "ControlRoom", allDone,
                            "wait 1\ncall RentPremiumBus.Open\nwait 0.5\nlayout RentPremiumBus\n" + Shot("rent" + L));
    ExpectClean(Layouts(rental), 0, 1, 4, "rental");
    const auto route = Run(xvfb, "Route_1", "{" + langPref + "}",
                           "wait 1.5\nlayout TutorialRoute\n" + Shot("route" + L) +
                               Repeat("click continueButton\nframes 2\nlayout TutorialRoute\n", 4));
    ExpectClean(Layouts(route), 0, 5, 2, "route tutorial");

    // Loading the dev picture checks that it exists and has the right size; its pixels are not
    // examined.
    const Image tut = Load("tut" + L), opt = Load("opt" + L), ctl = Load("ctl" + L), dev = Load("dev" + L),
                rent = Load("rent" + L), rt = Load("route" + L);
    // HasFailure covers the whole test so far, so a failed English pixel check also skips the
    // German ones, though the German runs and layout checks still happen.
    if (::testing::Test::HasFailure()) return;
    // Boxes are left, top, right, bottom: this one is 220 wide and 45 high. Minimum shares are
    // high for filled areas and low for text, whose strokes cover little of their box.
    EXPECT_GT(Share(tut, Box{530, 935, 750, 980}, Orange), 0.6f) << "the room tutorial's continue button";
    EXPECT_GT(Share(tut, Box{63, 780, 870, 850}, Bright), 0.01f) << "the room tutorial's text";
    EXPECT_GT(Share(opt, Box{945, 250, 985, 800}, Navy), 0.9f) << "the options window's opaque panel";
    EXPECT_GT(Share(opt, Box{222, 97, 450, 142}, Bright), 0.05f) << "the options headline";
    EXPECT_GT(Share(opt, Box{1420, 875, 1660, 930}, Red), 0.5f) << "the new-game button";
    EXPECT_GT(Share(opt, Box{541, 321, 912, 337}, Cyan), 0.3f) << "the effects slider";
    // The same box as the slider check above with the opposite bound: cyan must be there before
    // the controls panel opens and gone after.
    EXPECT_LT(Share(ctl, Box{541, 321, 912, 337}, Cyan), 0.05f) << "the controls panel covers the sliders";
    EXPECT_GT(Share(ctl, Box{945, 250, 985, 800}, Navy), 0.5f) << "the controls panel is opaque";
    EXPECT_GT(Share(rent, Box{645, 550, 685, 670}, Cyan), 0.8f) << "the first rental offer";
    EXPECT_GT(Share(rent, Box{645, 710, 685, 830}, Orange), 0.8f) << "the second rental offer";
    EXPECT_GT(Share(rent, Box{690, 570, 1400, 650}, Navy), 0.02f) << "the first offer's price and small print";
    EXPECT_GT(Share(rt, Box{1050, 535, 1270, 580}, Orange), 0.6f) << "the route tutorial's continue button";
    EXPECT_GT(Share(rt, Box{500, 385, 1400, 450}, Bright), 0.01f) << "the route tutorial's text";
    (void)dev;
  }
}

// Two sizes, two languages and three runs each make twelve game starts. The generator names the
// cases 1280x720 and 1920x1080, as test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowsScreenTest, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& size) { return std::to_string(size.param.w) + "x" + std::to_string(size.param.h); });

}  // namespace
