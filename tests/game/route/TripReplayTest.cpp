// Trip replay: a trip driven headless is recorded, played back through the real route scene and
// ends with the same frames, time, hits, fuel, condition and fines to the last bit — also when
// the replay runs at another frame rate — while the company and the generator come back as they
// were. The document's round trip and its refusals.
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

// Works on state that outlives a single test: the scene registry, the recorder's last trip and the
// scripted driver are reached through static calls. SetUp therefore clears the recording, and both
// DriveTrip and TearDown release the driver.
class TripReplayTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
    TripRecorder::ForgetLastTrip();
  }
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
  }
  // Books and drives a trip to its end with the scripted driver; the recording it left.
  // endAfter > 0: the trip is cut off after so many seconds (as the police would end it).
  TripRecording DriveTrip(int routeType, int distance, float throttle, bool steer, bool shield, float endAfter) {
    g_->currentTrip.targetPlanetId = 3;
    g_->currentTrip.targetPlanetType = 1;
    g_->currentTrip.distance = distance;
    // Integer division drops the remainder before doubling: 150 gives 10 normal and 6 express (150
    // / 40 is 3), 250 gives 16 and 12.
    g_->currentTrip.normalTravelTime = (distance / 30) * 2;
    g_->currentTrip.expressTravelTime = (distance / 40) * 2;
    g_->currentTrip.passengers.items = {&g_->passengerTypes[0], &g_->passengerTypes[3]};
    g_->bus.state = 100;
    g_->bus.tank = 240;
    g_->bus.shield = shield;
    vx::Random::InitState(17);
    // Clears the previous case's recording, so the has_value check below can be met by this trip
    // alone.
    TripRecorder::ForgetLastTrip();
    const std::string name = "Route_" + std::to_string(routeType);
    vx::SceneManager::LoadScene(name);
    // The scene change needs frames to take effect, so up to ten are run until the route scene is
    // current. If it never appears, the drive loop is skipped and the check for a recording fails.
    for (int i = 0; i < 10 && Scene() != name; ++i) Frames(1);
    RouteDriver driver(throttle, steer);
    // Bounded at 7200 frames, so a trip that never leaves its scene fails the check below instead
    // of hanging the test.
    for (int f = 0; f < 240 * 30 && Scene() == name; ++f) {
      driver.Drive();
      // Matches a single frame: 25 s gives f == 750. The driver has already set this frame's
      // input, and the Frames call that follows lets the requested change happen.
      if (endAfter > 0 && f == static_cast<int>(endAfter * 30)) vx::SceneManager::LoadScene("ControlRoom");
      Frames(1);
    }
    RouteDriver::Release();
    EXPECT_NE(Scene(), name) << "the trip did not end";
    EXPECT_TRUE(TripRecorder::LastTrip().has_value());
    // Falls back to a default recording because EXPECT does not stop the function, and reading an
    // empty optional would be undefined. AReplayEndsLikeTheTrip... then asserts the outcome
    // itself.
    return TripRecorder::LastTrip().value_or(TripRecording{});
  }
  // Plays it with frames of `frameTime` until the viewing has ended.
  TripRecording::Outcome Replay(const TripRecording& r, float frameTime) {
    std::string error;
    EXPECT_TRUE(TripReplay::Play(r, &error)) << error;
    // Pending is part of the condition because Play only requests the viewing and frames have to
    // pass before it runs. The bound counts frames, not seconds: 7200 are 240 s at 1/30, but 120 s
    // at 1/60 and 300 s at 1/24.
    for (int f = 0; f < 4 * 60 * 30 && (TripReplay::Pending() || TripReplay::Playing()); ++f) runtime_->Frame(frameTime);
    EXPECT_EQ(Scene(), TripReplay::kEndScene);
    EXPECT_TRUE(TripReplay::LastOutcome().has_value());
    return TripReplay::LastOutcome().value_or(TripRecording::Outcome{});
  }
  // Takes the trip's outcome first and the replay's second. Only the second is checked for having
  // ended, since the caller asserts that for the first. EXPECT_EQ on floats allows no tolerance,
  // so a single differing rounding step fails here.
  static void ExpectSame(const TripRecording::Outcome& a, const TripRecording::Outcome& b) {
    EXPECT_TRUE(b.ended);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.timer, b.timer);  // exact: the same frame times summed in the same order
    EXPECT_EQ(a.tripTime, b.tripTime);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.tank, b.tank);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.shieldState, b.shieldState);
    EXPECT_EQ(a.fines, b.fines);
  }
};

TEST_F(TripReplayTest, AReplayEndsLikeTheTripAtAnyFrameRateAndLeavesTheCompanyAsItWas) {
  struct Case {
    const char* what;
    int routeType, distance;
    float throttle;
    bool steer, shield;
    float endAfter;
  };
  // The cases cover an arrival and two cut trips, with hits taken by a shield in one and by the
  // bus itself in the other. An endAfter of 0 means no cut.
  const Case cases[] = {
      {"steered on the city ring to the destination", 3, 150, 0.8f, true, false, 0},
      {"unsteered into the rows, with a shield, stopped after 25 s", 1, 150, 0.6f, false, true, 25},
      {"unsteered into the rows, without a shield, stopped after 40 s", 2, 250, 1.0f, false, false, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TripRecording r = DriveTrip(c.routeType, c.distance, c.throttle, c.steer, c.shield, c.endAfter);
    ASSERT_TRUE(r.outcome.ended);
    // The recording holds one entry per counted frame; a replay of a list that disagrees with its
    // own count could not be compared.
    ASSERT_EQ(static_cast<size_t>(r.outcome.frames), r.frames.size());
    const std::string text = r.ToText();
    std::printf("[ trip ] %s: %d frames, %.3f s, %d h, %d hits, tank %.4f, state %.1f, shield %.0f, fines %d; %zu bytes\n",
                c.what, r.outcome.frames, r.outcome.timer, r.outcome.tripTime, r.outcome.hits, r.outcome.tank,
                r.outcome.state, r.outcome.shieldState, r.outcome.fines, text.size());
    // The limit needs a compact form: 40 s are about 1200 frames, and three 4-byte floats for each
    // would already take 14400 bytes before any text encoding.
    EXPECT_LT(text.size(), 8000u) << "a headless trip is a few kilobytes at most";
    // Without a hit, the comparison of hits and damage would pass on untouched values and prove
    // nothing.
    if (!c.steer) EXPECT_GT(r.outcome.hits, 0) << "the unsteered bus meets the rows";

    // The company as the settlement would find it; the replay must not touch it.
    const nlohmann::json before = g_->StateJson();
    // Taken once, after the trip and before the three replays, so a change left behind by one
    // replay also shows in the rounds after it.
    const uint64_t generator = vx::Random::State();
    // The replays below run from this parsed copy and not from r, so a value that lost a bit in
    // the text would show up as a different outcome.
    const std::optional<TripRecording> read = TripRecording::FromText(text, nullptr);
    ASSERT_TRUE(read.has_value());
    // 1/30 matches the pace of the drive, 1/60 halves each frame, and 1/24 is no whole multiple,
    // so runtime frames and recorded frames do not line up.
    for (const float frameTime : {1.0f / 30, 1.0f / 60, 1.0f / 24}) {
      SCOPED_TRACE("replayed at " + std::to_string(frameTime) + " s per frame");
      ExpectSame(r.outcome, Replay(*read, frameTime));
      EXPECT_EQ(g_->StateJson(), before);
      EXPECT_EQ(vx::Random::State(), generator);
    }
  }
}

TEST_F(TripReplayTest, TheDocumentReadsBackBitForBitAndBrokenOnesAreRefusedWithTheReason) {
  TripRecording r;
  r.tripNumber = 4;
  r.routeType = 2;
  // The top bit is set and the value is far above 2^53, so passing through a signed integer or a
  // double would change it. The document carries it as a hex string.
  r.buildSeed = 0xfedcba9876543210ULL;
  r.driveSeed = 1;
  r.fixedRemainder = 0.013333333333333336;
  r.passengers = {0, 7, 10};
  r.tank = 187.25f;
  r.state = 64.5f;
  // Two identical frames come first, then one where the throttle stays and one where the time
  // stays, so repeated and changing values are both covered in each column. The -0.0f checks that
  // the sign of zero survives.
  r.frames = {{1.0f / 30, 1, 0}, {1.0f / 30, 1, 0}, {0.0333412f, 1, -0.1f}, {0.0333412f, -0.0f, 0.70710677f}};
  r.outcome = {true, 4, 0.1334f, 0, 2, 186.1f, 60.5f, -100, 150};
  const std::optional<TripRecording> back = TripRecording::FromText(r.ToText(), nullptr);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->buildSeed, r.buildSeed);
  EXPECT_EQ(back->driveSeed, r.driveSeed);
  EXPECT_EQ(back->fixedRemainder, r.fixedRemainder);
  EXPECT_EQ(back->passengers, r.passengers);
  ASSERT_EQ(back->frames.size(), r.frames.size());
  // Compares bit patterns because -0.0f == 0.0f holds for floats and would hide a lost sign.
  for (size_t i = 0; i < r.frames.size(); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(back->frames[i].dt), std::bit_cast<uint32_t>(r.frames[i].dt)) << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(back->frames[i].throttle), std::bit_cast<uint32_t>(r.frames[i].throttle)) << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(back->frames[i].steer), std::bit_cast<uint32_t>(r.frames[i].steer)) << i;
  }
  EXPECT_EQ(back->outcome, r.outcome);

  const std::string good = r.ToText();
  // Returns a copy of the good document with the first match replaced. The pattern must match the
  // writer's exact spacing and order; if it is not found the test fails, since the unchanged text
  // would break nothing.
  auto with = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  struct Broken {
    std::string text, reason;
  };
  // Apart from the first two, each entry changes one spot of a valid document, so the refusal can
  // be traced to one check. With four frames stored, a count of 5 leaves a column one short and 3
  // leaves one too long. A '!' lies outside the base64 alphabet, and 0 is not accepted for a
  // boolean.
  const Broken broken[] = {
      {"", "not JSON"},
      {"{\"format\": \"savegame\"}", "not a trip replay"},
      {with("\"version\":1", "\"version\":2"), "version 2"},
      {with("\"routeType\":2", "\"routeType\":7"), "routeType"},
      {with("\"buildSeed\":\"fedcba9876543210\"", "\"buildSeed\":\"xyz\""), "buildSeed"},
      {with("\"count\":4", "\"count\":5"), "covers 4 of 5"},
      {with("\"count\":4", "\"count\":3"), "more than the 3 frames"},
      {with("\"steer\":\"", "\"steer\":\"!"), "frames.steer' is not a base64"},
      {with("\"count\":4", "\"count\":0"), "frames.count"},
      {with("\"tripNumber\":4,", ""), "missing member 'tripNumber'"},
      {with("\"shield\":false", "\"shield\":0"), "bus.shield"},
  };
  for (const Broken& b : broken) {
    std::string error;
    EXPECT_FALSE(TripRecording::FromText(b.text, &error).has_value()) << b.text;
    // Looks for a fragment, so the message may say more, but a refusal for another reason still
    // fails.
    EXPECT_NE(error.find(b.reason), std::string::npos) << "error: " << error << "\nwanted: " << b.reason;
  }
}

TEST_F(TripReplayTest, ARecordingThisGameCannotPlayIsRefusedBeforeAnythingChanges) {
  TripRecording r;
  r.routeType = 1;
  r.targetPlanetId = 2;
  r.frames = {{1.0f / 30, 1, 0}};
  const nlohmann::json before = g_->StateJson();
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*spoil)(TripRecording&);
    const char* reason;
  };
  const Case cases[] = {
      {"unknown bus", [](TripRecording& t) { t.busId = 99; }, "bus 99"},
      {"unknown passengers", [](TripRecording& t) { t.passengers = {0, 42}; }, "passenger type 42"},
      {"no frames", [](TripRecording& t) { t.frames.clear(); }, "no frames"},
      {"a test drive", [](TripRecording& t) { t.targetPlanetId = -1; }, "no booked trip"},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so faults do not add up and the reason belongs to this case.
    TripRecording t = r;
    c.spoil(t);
    std::string error;
    EXPECT_FALSE(TripReplay::Play(t, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(TripReplay::Pending());
  }
  // A scene change takes effect during later frames, so these two give a wrongly requested one
  // time to show before the scene is checked.
  Frames(2);
  EXPECT_EQ(Scene(), "RouteTest");
  EXPECT_EQ(g_->StateJson(), before);
}

// A test drive is no trip of the company: nothing is recorded.
TEST_F(TripReplayTest, ATestDriveIsNotRecorded) {
  // Set before the scene is loaded, so it already holds when the route starts.
  g_->testDrive = true;
  vx::SceneManager::LoadScene("Route_1");
  Frames(30);
  EXPECT_FALSE(TripRecorder::Recording());
  // Leaving the route is the moment a recording would be completed. SetUp cleared the last trip,
  // so a value found afterwards could only come from this drive.
  vx::SceneManager::LoadScene("Start");
  Frames(2);
  EXPECT_FALSE(TripRecorder::LastTrip().has_value());
}

}  // namespace
}  // namespace game::test
