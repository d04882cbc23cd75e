// The real route scenes: the cut for each booked distance, the trip's own obstacle rows, and
// whole trips driven by scripted drivers: unsteered, steady and attentive, clean and fast.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "game/route/Bus.h"
#include "game/route/BusCollision.h"
#include "game/route/Route.h"
#include "game/route/UIRoute.h"
#include "game/scenes/RouteLook.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

class RouteSceneTest : public RouteTest {
 protected:
  // The steady driver holds a part throttle and steers every lane; the fast one holds it open.
  static constexpr float kSteadyThrottle = 0.5f;
  // The late driver holds the throttle open and turns for a row only this close to it.
  static constexpr float kLateLookahead = 45;
  void SetUp() override {
    RouteTest::SetUp();
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
  }
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
  }
  // seed >= 0: the game's generator is seeded first, so the trip lays a known slalom.
  void Load(int routeType, int distance, long long seed = -1) {
    g_->currentTrip.targetPlanetId = 3;  // a booked trip, not a test drive
    g_->currentTrip.distance = distance;
    g_->currentTrip.normalTravelTime = (distance / 30) * 2;
    g_->currentTrip.expressTravelTime = (distance / 40) * 2;
    g_->bus.state = 100;
    g_->bus.tank = 240;
    g_->bus.shield = false;
    const std::string name = "Route_" + std::to_string(routeType);
    if (seed >= 0) vx::Random::InitState(static_cast<uint64_t>(seed));
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 10 && Scene() != name; ++i) Frames(1);
    // The route has started and placed the bus. The police post goes off before it starts (its
    // dice would draw from the seeded generator); the police tests drive it.
    for (int i = 0; i < 2; ++i) {
      PoliceOff();
      Frames(1);
    }
    PoliceOff();
    // These trips measure the obstacle rows alone; TrafficTest drives them with traffic.
    for (const char* traffic : {"CarSpawner", "SpawnPoints", "Traffic"})
      if (vx::GameObject* o = vx::GameObject::Find(traffic)) o->SetActive(false);
  }
  struct Drive {
    bool arrived = false;
    float seconds = 0;  // of play, until the destination
    int hits = 0;
    float topSpeed = 0;  // world units per second
    float endX = 0;      // where the bus model was last seen
    std::string Describe() const {
      char line[160];
      std::snprintf(line, sizeof line, "arrived %d after %.1f s, %d hits, last x %.1f", arrived, seconds, hits, endX);
      return line;
    }
  };
  // Hours as the settlement counts them: whole hours, truncated.
  static int Hours(float seconds) { return static_cast<int>(seconds / UIRoute::kSecondsPerHour); }
  Drive DriveToDestination(float throttle, bool steer, float limitSeconds = 600, float lookahead = 0) {
    RouteDriver driver(throttle, steer, lookahead);
    Drive d;
    const float startState = g_->bus.state;
    const std::string route = Scene();
    for (int f = 0; f < static_cast<int>(limitSeconds / kFrame); ++f) {
      driver.Drive();
      if (const Bus* bus = vx::FindObjectOfType<Bus>()) d.topSpeed = std::max(d.topSpeed, bus->speed);
      if (const vx::GameObject* m = vx::GameObject::FindWithTag("busDirect")) d.endX = m->transform()->position().x;
      Frames(1);
      if (Scene() != route) {
        // At the destination, not wrecked or out of fuel (both end in the control room too).
        d.arrived = Scene() == "ControlRoom" && g_->bus.state > 0 && g_->bus.tank > 0;
        d.seconds = static_cast<float>(f + 1) * kFrame;
        break;
      }
      d.hits = static_cast<int>(std::lround((startState - g_->bus.state) / 2));
    }
    if (Scene() == route) d.hits = static_cast<int>(std::lround((startState - g_->bus.state) / 2));
    RouteDriver::Release();
    return d;
  }
};

TEST_F(RouteSceneTest, EachDistanceCutsTheSectorsBeforeItsStartAndEndsAtSectorTen) {
  struct Case {
    int distance, firstSector;
  };
  const Case cases[] = {{150, 7}, {250, 5}, {300, 4}, {399, 3}, {400, 2}};
  for (int type = 1; type <= 3; ++type)
    for (const Case& c : cases) {
      SCOPED_TRACE("Route_" + std::to_string(type) + " distance " + std::to_string(c.distance));
      Load(type, c.distance);
      const Route* route = vx::FindObjectOfType<Route>();
      ASSERT_NE(route, nullptr);
      for (int i = 0; i < kRouteSectorCount; ++i)
        EXPECT_EQ(route->routeSectors[static_cast<size_t>(i)].Get() != nullptr, i >= c.firstSector) << "sector " << i;
      const float startX = static_cast<float>(c.firstSector) * kRouteSectorLength;
      const vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
      ASSERT_NE(model, nullptr);
      EXPECT_NEAR(model->transform()->position().x, startX, 1);
      // The destination stands at the start of sector 10: the booked lightminutes from the start.
      const UIRoute* monitor = vx::FindObjectOfType<UIRoute>();
      ASSERT_NE(monitor, nullptr);
      EXPECT_NEAR(monitor->target->transform()->position().x, 10 * kRouteSectorLength, 0.01f);
      EXPECT_NEAR(g_->uiTripData.distance, (10 - c.firstSector) * 50, 1);
    }
}

// The rows of a trip, as the physics sees them: obstacle colliders grouped by their x.
struct SceneRow {
  float x = 0;
  std::vector<std::pair<float, float>> blocked;  // across the road, sorted
  float WidestGap() const {
    float from = -kRouteHalfWidth, widest = 0;
    for (auto [lo, hi] : blocked) {
      widest = std::max(widest, lo - from);
      from = std::max(from, hi);
    }
    return std::max(widest, kRouteHalfWidth - from);
  }
};

std::vector<SceneRow> RowsInScene() {
  std::vector<vx::GameObject*> found;
  vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
  std::vector<std::pair<float, std::pair<float, float>>> obstacles;
  for (const vx::GameObject* o : found) {
    if (!o->activeInHierarchy()) continue;
    const vx::Vec3 p = o->transform()->position();
    float cz = p.z, half = 0;
    if (auto* sph = o->GetComponent<vx::SphereCollider>()) {
      cz += sph->center.z;
      half = sph->radius;
    } else if (auto* box = o->GetComponent<vx::BoxCollider>()) {
      cz += box->center.z;
      half = box->size.z / 2;
    }
    obstacles.push_back({p.x, {cz - half, cz + half}});
  }
  std::sort(obstacles.begin(), obstacles.end());
  std::vector<SceneRow> rows;
  for (const auto& [x, span] : obstacles) {
    if (rows.empty() || x - rows.back().x > 40) rows.push_back({x, {}});
    rows.back().blocked.push_back(span);
  }
  for (SceneRow& r : rows) std::sort(r.blocked.begin(), r.blocked.end());
  return rows;
}

TEST_F(RouteSceneTest, EachTripLaysItsOwnRowsFromItsSeedAndEveryRowHasALane) {
  for (int type = 1; type <= 3; ++type) {
    SCOPED_TRACE("Route_" + std::to_string(type));
    Load(type, 400, 5);
    const std::vector<SceneRow> first = RowsInScene();
    Load(type, 400, 5);
    const std::vector<SceneRow> again = RowsInScene();
    Load(type, 400);  // the game's generator has moved on: another trip
    const std::vector<SceneRow> other = RowsInScene();
    ASSERT_GT(first.size(), 20u);
    ASSERT_EQ(first.size(), again.size());
    bool differs = first.size() != other.size();
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_FLOAT_EQ(first[i].x, again[i].x) << "row " << i;
      EXPECT_EQ(first[i].blocked, again[i].blocked) << "row " << i;
      if (i < other.size() && first[i].blocked != other[i].blocked) differs = true;
      // One lane the bus passes with room; the first row stands clear of the start.
      EXPECT_GE(first[i].WidestGap(), kBusWidth + 4) << "row " << i << " at x " << first[i].x;
    }
    EXPECT_TRUE(differs) << "two trips of one route lay the same slalom";
    EXPECT_GT(first.front().x, 2 * kRouteSectorLength + 100);
  }
}

TEST(ObstacleRows, DensityRisesTowardsTheDestinationAndLanesStayPassable) {
  const RowTuning t;
  for (uint32_t seed : {1u, 2u, 99u})
    for (int firstSector : {2, 5, 7}) {
      const std::vector<ObstacleRow> rows = LayObstacleRows(seed, firstSector, t);
      ASSERT_GE(rows.size(), 4u);
      EXPECT_EQ(rows, LayObstacleRows(seed, firstSector, t));
      EXPECT_NE(rows, LayObstacleRows(seed + 1, firstSector, t));
      for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i].laneWidth, rows[i - 1].laneWidth);          // narrower lanes
        if (i + 1 < rows.size())
          EXPECT_LE(rows[i + 1].x - rows[i].x, rows[i].x - rows[i - 1].x + 1e-3f);  // closer rows
        const float shift = std::fabs(rows[i].laneZ - rows[i - 1].laneZ);
        EXPECT_LE(shift, t.shiftMax + 1e-3f);
      }
      for (const ObstacleRow& r : rows) {
        EXPECT_GE(r.laneWidth, kBusWidth + 4);
        EXPECT_LE(std::fabs(r.laneZ) + r.laneWidth / 2, kRouteHalfWidth);
        EXPECT_LT(r.x, 10 * kRouteSectorLength);
      }
      EXPECT_LT(rows.back().x - rows[rows.size() - 2].x, rows[1].x - rows[0].x);
    }
}

// A key reaches the lever and the force in its own frame, and the body one physics step later.
TEST_F(RouteSceneTest, ThrustKeyReachesTheLeverAndTheForceWithinOneFrame) {
  for (GameControls mode : {GameControls::androidGyro, GameControls::androidButton}) {
    SCOPED_TRACE(static_cast<int>(mode));
    g_->gameControls = mode;
    Load(1, 150, 3);
    Bus* bus = vx::FindObjectOfType<Bus>();
    ASSERT_NE(bus, nullptr);
    const auto* body = bus->GetComponent<vx::Rigidbody>();
    const vx::Slider* lever = bus->thrust.Get();
    ASSERT_NE(lever, nullptr);
    ASSERT_EQ(body->velocity().x, 0);
    vx::Input::SetKey("W", true);
    int frames = 0;
    while (body->velocity().x <= 0 && frames < 10) {
      Frames(1);
      ++frames;
      if (frames == 1) {
        EXPECT_GT(bus->change().x, 0) << "the force of the key's frame";
        EXPECT_GT(lever->value(), 0) << "the lever shows the key in its frame";
        EXPECT_FLOAT_EQ(lever->value(), bus->power);
      }
    }
    // Frame 1 reads the key; the physics steps of the next frame push: one frame of latency.
    EXPECT_LE(frames - 1, 1) << "key-to-force latency in frames";
    vx::Input::SetKey("W", false);
    Frames(1);
  }
  g_->gameControls = GameControls::windowsAndroidExtern;
}

// Without a tilt sensor the steering keys and the stick steer in every mode.
TEST_F(RouteSceneTest, KeysAndStickSteerInEveryModeWithoutATiltSensor) {
  struct Input {
    const char* key;       // or nullptr: the stick
    float stick;
    float expectSign;      // of change().z: steering left pushes towards +z
  };
  const Input inputs[] = {{"A", 0, 1}, {"D", 0, -1}, {"Left", 0, 1}, {nullptr, -1, 1}, {nullptr, 1, -1}};
  for (GameControls mode : {GameControls::androidGyro, GameControls::androidButton, GameControls::windowsAndroidExtern})
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " " + (in.key ? in.key : "stick"));
      g_->gameControls = mode;
      Load(1, 150, 3);
      vx::Input::ClearSensorGravity();
      if (in.key) vx::Input::SetKey(in.key, true);
      else vx::Input::SetPadAxis("leftx", in.stick);
      Frames(3);
      const Bus* bus = vx::FindObjectOfType<Bus>();
      ASSERT_NE(bus, nullptr);
      EXPECT_GT(bus->change().z * in.expectSign, 10) << bus->change().z;
      if (in.key) vx::Input::SetKey(in.key, false);
      else vx::Input::SetPadAxis("leftx", 0);
      Frames(1);
    }
  g_->gameControls = GameControls::windowsAndroidExtern;
}

// A route entered without a booked trip: the chosen model, a test drive that leaves the company
// as it was and goes back to the title.
TEST_F(RouteSceneTest, ATestDriveDrivesTheChosenModelAndChangesNothingOfTheCompany) {
  g_->currentTrip.targetPlanetId = -1;
  g_->currentTrip.distance = 0;
  g_->planetNumber = 4;
  g_->trips = 7;
  g_->busType = 2;
  g_->bus.id = 0;
  g_->bus.tank = 90;
  g_->bus.state = 100;
  g_->setAfterTripValues = false;
  vx::Random::InitState(11);
  vx::SceneManager::LoadScene("Route_1");
  for (int i = 0; i < 10 && Scene() != "Route_1"; ++i) Frames(1);
  Frames(2);
  const Route* route = vx::FindObjectOfType<Route>();
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->busLevel(), 2);
  ASSERT_NE(route->busModel(), nullptr);
  EXPECT_NE(route->busModel()->transform()->Find("BusModel2"), nullptr);
  EXPECT_EQ(route->routeLength(), Route::kTestDriveDistance / 50);
  const UIRoute* monitor = vx::FindObjectOfType<UIRoute>();
  ASSERT_NE(monitor, nullptr);
  EXPECT_TRUE(monitor->testDrive());
  RouteDriver driver(1, false);  // straight into the first row: a hit, and fuel burnt
  for (int f = 0; f < 200; ++f) {
    driver.Drive();
    Frames(1);
  }
  RouteDriver::Release();
  EXPECT_LT(g_->bus.tank, 90);
  vx::GameObject::FindWithTag("busDirect")->transform()->SetPosition({10 * kRouteSectorLength, 0, 0});
  Frames(3);  // at the gate
  EXPECT_EQ(Scene(), "Start");
  EXPECT_EQ(g_->planetNumber, 4);
  EXPECT_EQ(g_->trips, 7);
  EXPECT_FALSE(g_->setAfterTripValues);
  EXPECT_FLOAT_EQ(g_->bus.tank, 90);
  EXPECT_FLOAT_EQ(g_->bus.state, 100);
  EXPECT_FALSE(g_->testDrive);
}

// The bus's body is the model that is seen: pressed against a wall or driven into a row, no
// part of it sinks in.
TEST_F(RouteSceneTest, EveryModelTouchesWallsAndObstaclesWithTheBodyThatIsSeen) {
  for (int model = 0; model < static_cast<int>(g_->busTypes.size()) && model < 5; ++model) {
    SCOPED_TRACE("model " + std::to_string(model));
    g_->bus.id = model;
    Load(3, 150, 4);
    vx::GameObject* m = vx::GameObject::FindWithTag("busDirect");
    ASSERT_NE(m, nullptr);
    const auto* box = m->GetComponent<vx::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // (BusBodyTest checks that this box is the model's meshes.)
    // Steered into the right wall and held there.
    vx::Input::SetAxisOverride("Horizontal", 1);
    vx::Input::SetAxisOverride("Vertical", 0.3f);
    Frames(200);
    const float side = m->transform()->position().z + box->center.z - box->size.z / 2;
    EXPECT_GT(side, -(kRouteHalfWidth + 1) - 0.05f) << "into the wall";
    // Straight on into the first row, and held against it.
    vx::Input::SetAxisOverride("Horizontal", 0);
    vx::Input::SetAxisOverride("Vertical", 1);
    Frames(400);
    const vx::Vec3 p = m->transform()->position() + box->center;
    float deepest = 0;
    std::vector<vx::GameObject*> found;
    vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
    for (const vx::GameObject* o : found) {
      const auto* ob = o->GetComponent<vx::BoxCollider>();
      if (!o->activeInHierarchy() || !ob) continue;
      const vx::Vec3 q = o->transform()->position() + ob->center;
      const float ox = (box->size.x + ob->size.x) / 2 - std::fabs(p.x - q.x);
      const float oz = (box->size.z + ob->size.z) / 2 - std::fabs(p.z - q.z);
      if (ox > 0 && oz > 0) deepest = std::max(deepest, std::min(ox, oz));
    }
    EXPECT_LT(deepest, 0.05f) << "into an obstacle";
    EXPECT_LT(g_->bus.state, 100) << "the row was hit";
    RouteDriver::Release();
  }
}

// Driven straight into a row and held against it: each bounce off the springy faces is a new
// contact and a hit, but once the bus rests against the row the contact persists and counts
// no more however long it lasts, and the row holds the bus where it is (nothing pushes it
// aside to the lane).
TEST_F(RouteSceneTest, APersistingContactIsOneHitAndTheRowHoldsTheBus) {
  Load(3, 150, 3150);
  const float rowX = RowsInScene().front().x;
  RouteDriver driver(1, false);
  auto driveFor = [&](float seconds) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      driver.Drive();
      Frames(1);
    }
  };
  driveFor(15);
  const vx::GameObject* m = vx::GameObject::FindWithTag("busDirect");
  ASSERT_NE(m, nullptr);
  const auto* body = m->GetComponent<vx::Rigidbody>();
  ASSERT_NE(body, nullptr);
  const float settled = g_->bus.state;
  EXPECT_LE(settled, 100 - BusCollision::kObstacleDamage) << "the row was hit";
  EXPECT_LT(std::fabs(body->velocity().x), 0.5f) << "resting against the row";
  driveFor(10);
  RouteDriver::Release();
  EXPECT_FLOAT_EQ(g_->bus.state, settled) << "pressed against the row for 10 s more";
  EXPECT_LT(std::fabs(body->velocity().x), 0.5f) << "at full throttle and still: the row holds it";
  EXPECT_LT(m->transform()->position().x, rowX);
  EXPECT_GT(m->transform()->position().x, rowX - 20) << "it rests at the row, not thrown back";
  EXPECT_NEAR(m->transform()->position().z, 0, 1);
}

enum class Driver { unsteered, steady, fast, late };

const char* Name(Driver d) {
  switch (d) {
    case Driver::unsteered: return "unsteered";
    case Driver::steady: return "steady";
    case Driver::fast: return "fast";
    case Driver::late: return "late";
  }
  return "?";
}

// One driver on every route and booked distance, against the times the booking allows.
class DriverTest : public RouteSceneTest, public ::testing::WithParamInterface<Driver> {};

TEST_P(DriverTest, OnEveryRouteAndDistance) {
  const Driver driver = GetParam();
  for (int type = 1; type <= 3; ++type)
    for (int distance : {150, 250, 300, 400}) {
      SCOPED_TRACE(std::string(Name(driver)) + " Route_" + std::to_string(type) + " distance " + std::to_string(distance));
      Load(type, distance, type * 1000 + distance);
      const int normal = g_->currentTrip.normalTravelTime, express = g_->currentTrip.expressTravelTime;
      // Long enough to see whether the normal time is made, and a little over.
      const float limit = static_cast<float>(normal + 2) * UIRoute::kSecondsPerHour;
      const Drive d = driver == Driver::unsteered ? DriveToDestination(1, false, limit)
                      : driver == Driver::steady  ? DriveToDestination(kSteadyThrottle, true, limit)
                      : driver == Driver::fast    ? DriveToDestination(1, true, limit)
                                                  : DriveToDestination(1, true, limit, kLateLookahead);
      const int hours = Hours(d.seconds);
      std::printf("| %s | Route_%d | %d lm | %s | %s | %d | normal %d, express %d |\n", Name(driver), type, distance,
                  d.arrived ? (std::to_string(hours) + " h (" + std::to_string(d.seconds).substr(0, 5) + " s)").c_str()
                            : (g_->bus.state <= 0 ? "wrecked" : "not arrived"),
                  d.arrived ? "yes" : "no", d.hits, normal, express);
      switch (driver) {
        case Driver::unsteered:
          // Throttle alone never makes it: the rows stop or wreck the bus.
          EXPECT_TRUE(!d.arrived || hours > normal) << d.Describe();
          EXPECT_GE(d.hits, 1) << d.Describe();
          break;
        case Driver::steady:
          ASSERT_TRUE(d.arrived) << d.Describe();
          EXPECT_LE(hours, normal) << d.Describe();
          EXPECT_GT(hours, express) << d.Describe();  // the express time needs more than steadiness
          break;
        case Driver::fast:
          ASSERT_TRUE(d.arrived) << d.Describe();
          EXPECT_LE(hours, express) << d.Describe();
          EXPECT_EQ(d.hits, 0) << d.Describe();
          break;
        case Driver::late:
          // Flat out but turning only at the last moment: it hits rows, and hits cost the
          // express time.
          EXPECT_GE(d.hits, 1) << d.Describe();
          EXPECT_TRUE(!d.arrived || hours > express) << d.Describe();
          break;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverTest, ::testing::Values(Driver::unsteered, Driver::steady, Driver::fast, Driver::late),
                         [](const ::testing::TestParamInfo<Driver>& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace game::test
