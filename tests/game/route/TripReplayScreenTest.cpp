// Trip replay in a real window under Xvfb (Mesa's software rasteriser): after a driven trip the
// overview offers "Watch again" and "Save replay"; saving writes replays/trip-1.json, watching
// shows the route with the replay banner in place of the controls; `--replay FILE` plays the
// saved file in German at another window size and ends at the title. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/XvfbServer.h"

namespace {
namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pixels of the banner's orange in a box given in 1920×1080 reference units.
int OrangePixels(const fs::path& file, float x0, float y0, float x1, float y1) {
  int w = 0, h = 0, n = 0;
  unsigned char* p = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!p) return -1;
  const float s = static_cast<float>(w) / 1920.0f;
  int count = 0;
  for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
    for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x) {
      const unsigned char* c = p + (static_cast<size_t>(y) * w + x) * 4;
      if (c[0] > 200 && c[1] > 110 && c[1] < 190 && c[2] < 110) ++count;
    }
  stbi_image_free(p);
  return count;
}

class TripReplayScreen : public ::testing::Test {
 protected:
  std::string Run(const vx::test::XvfbServer& xvfb, const std::string& args, const std::string& script) {
    const fs::path file = shots_.path() / ("script" + std::to_string(++runs_) + ".txt");
    std::ofstream(file) << script;
    const fs::path out = shots_.path() / ("out" + std::to_string(runs_) + ".txt");
    const std::string cmd = "timeout 240 env DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 " +
                            std::string(VX_BINARY_DIR) + "/vexaloria --data-dir " + data_.path().string() +
                            " --config-dir " + config_.path().string() + " --seed 5 " + args + " --script " +
                            file.string() + " > " + out.string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd << "\n" << Slurp(out);
    return Slurp(out);
  }
  fs::path Shot(const char* name) const { return shots_.path() / name; }
  vx::test::TempFolder data_, config_, shots_;
  int runs_ = 0;
};

TEST_F(TripReplayScreen, WatchAgainSaveReplayAndTheReplayOptionInBothLanguages) {
  vx::test::XvfbServer xvfb(240, 280, "1920x1080x24");
  if (!xvfb.ok()) GTEST_SKIP() << "no Xvfb";
  // A returning player: the route's tutorial box (which dims the screen) stays shut.
  std::ofstream(config_.path() / "prefs.json")
      << R"({"TutorialControlroom1":"yes","TutorialControlroom2":"yes","TutorialControlroom3":"yes","TutorialRoute":"yes"})";
  // A booked trip on the keyboard, ended early (as the police would), settled in the room.
  const std::string drive = std::string("wait 1\n") +
                            "set currentTrip.targetPlanetId 3\nset currentTrip.targetPlanetType 1\n"
                            "set currentTrip.distance 150\nset currentTrip.normalTravelTime 10\n"
                            "set currentTrip.expressTravelTime 8\nset gameControls 2\nset newStart false\n"
                            "load Route_1\nkey W down\nwait 8\nkey W up\nload ControlRoom\nwait 2\n"
                            "find watchReplayButton\n"
                            "screenshot " + Shot("overview.png").string() + "\n"
                            "click saveReplayButton\nwait 1\n"
                            "screenshot " + Shot("saved.png").string() + "\n"
                            "click ok\nclick watchReplayButton\nwait 2\nscene\n"
                            "screenshot " + Shot("replay.png").string() + "\n"
                            "find steerLeft\nquit\n";
  const std::string first = Run(xvfb, "--width 1920 --height 1080", drive);
  EXPECT_NE(first.find("{\"ok\":true,\"active\":true,\"found\":true}"), std::string::npos) << "the pair shows:\n" << first;
  EXPECT_NE(first.find("{\"ok\":true,\"scene\":\"Route_1\"}"), std::string::npos) << "watching opens the route:\n" << first;
  EXPECT_NE(first.find("{\"ok\":true,\"active\":false,\"found\":true}"), std::string::npos) << "no steering in a replay";
  const fs::path saved = data_.path() / "replays" / "trip-1.json";
  ASSERT_TRUE(fs::exists(saved)) << first;
  EXPECT_NE(Slurp(saved).find("\"format\":\"vexaloria-trip-replay\""), std::string::npos);
  EXPECT_GT(OrangePixels(Shot("replay.png"), 24, 24, 484, 90), 200) << "the replay banner";
  EXPECT_EQ(OrangePixels(Shot("overview.png"), 24, 24, 484, 90), 0) << "no banner in the room";

  // The saved file from the command line, in German at 1280×720: it plays to its end and goes
  // to the title, and the company is as it was.
  const std::string state = Slurp(data_.path() / "savegame.txt");
  const std::string second = Run(xvfb, "--width 1280 --height 720 --replay " + saved.string(),
                                 "lang 1\nwait 1\ntext replayBanner\n"
                                 "screenshot " + Shot("replay_de.png").string() + "\nwait 20\nscene\nquit\n");
  EXPECT_NE(second.find("\"text\":\"WIEDERHOLUNG\""), std::string::npos) << second;
  EXPECT_NE(second.find("(as recorded)"), std::string::npos) << "the replay ends like the trip:\n" << second;
  EXPECT_NE(second.find("{\"ok\":true,\"scene\":\"Start\"}"), std::string::npos) << second;
  EXPECT_GT(OrangePixels(Shot("replay_de.png"), 24, 24, 484, 90), 200) << "the German banner";
  EXPECT_EQ(Slurp(data_.path() / "savegame.txt"), state) << "a replay saves nothing";
}

}  // namespace
