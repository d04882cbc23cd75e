// The real route scenes: the cut for each booked distance, and whole trips driven through the
// obstacle rows by a scripted driver, steering and straight, to the destination.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/route/Bus.h"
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
  static constexpr float kModerateThrottle = 0.3f;
  void SetUp() override {
    RouteTest::SetUp();
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
  }
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
  }
  void Load(int routeType, int distance) {
    g_->currentTrip.distance = distance;
    g_->currentTrip.normalTravelTime = (distance / 30) * 2;
    g_->currentTrip.expressTravelTime = (distance / 40) * 2;
    g_->bus.state = 100;
    g_->bus.tank = 240;
    const std::string name = "Route_" + std::to_string(routeType);
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 10 && Scene() != name; ++i) Frames(1);
    Frames(2);  // the route has started and placed the bus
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
  Drive DriveToDestination(float throttle, bool steer, float limitSeconds = 600) {
    RouteDriver driver(throttle, steer);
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

TEST_F(RouteSceneTest, AScriptedDriverReachesTheDestinationOnEveryRouteAndDistance) {
  for (int type = 1; type <= 3; ++type)
    for (int distance : {150, 250, 300, 400}) {
      SCOPED_TRACE("Route_" + std::to_string(type) + " distance " + std::to_string(distance));
      Load(type, distance);
      const Drive d = DriveToDestination(1, true);
      ASSERT_TRUE(d.arrived) << d.Describe();
      const float hours = d.seconds / 6.676f;
      // Clean, fast driving makes the express time with few or no hits.
      EXPECT_LE(hours, static_cast<float>(g_->currentTrip.expressTravelTime));
      EXPECT_LE(d.hits, 3);
      std::printf("Route_%d %d lm full throttle: %.1f h (express %d, normal %d), %d hits, top %.1f lm/h\n", type,
                  distance, hours, g_->currentTrip.expressTravelTime, g_->currentTrip.normalTravelTime, d.hits,
                  d.topSpeed * 0.5f);
    }
}

TEST_F(RouteSceneTest, SteadyModerateDrivingMakesTheNormalTimeButOnlyFasterDrivingTheExpress) {
  for (int distance : {150, 250, 300, 400}) {
    SCOPED_TRACE("distance " + std::to_string(distance));
    Load(1, distance);
    const Drive d = DriveToDestination(kModerateThrottle, true);
    ASSERT_TRUE(d.arrived) << d.Describe();
    const float hours = d.seconds / 6.676f;
    EXPECT_LE(hours, static_cast<float>(g_->currentTrip.normalTravelTime));
    EXPECT_GT(hours, static_cast<float>(g_->currentTrip.expressTravelTime));
    std::printf("Route_1 %d lm at throttle %.2f: %.1f h (express %d, normal %d), %d hits, top %.1f lm/h\n", distance,
                kModerateThrottle, hours, g_->currentTrip.expressTravelTime, g_->currentTrip.normalTravelTime, d.hits,
                d.topSpeed * 0.5f);
  }
}

TEST_F(RouteSceneTest, ObstaclesCostTimeButNeverHoldTheBus) {
  // Straight on at full throttle: every row in the way is a hit, yet the bus gets through.
  for (int type = 1; type <= 3; ++type)
    for (int distance : {150, 400}) {
      SCOPED_TRACE("Route_" + std::to_string(type) + " distance " + std::to_string(distance));
      Load(type, distance);
      const Drive straight = DriveToDestination(1, false);
      ASSERT_TRUE(straight.arrived) << straight.Describe() << ", condition " << g_->bus.state;
      const int rows = distance / 50 * kRowsPerSector;
      EXPECT_GE(straight.hits, rows / 6);
      EXPECT_LE(straight.hits, rows);  // sliding along a row to its lane is one hit
      Load(type, distance);
      const Drive clean = DriveToDestination(1, true);
      ASSERT_TRUE(clean.arrived) << clean.Describe();
      EXPECT_GT(straight.seconds, clean.seconds + 1);
      std::printf("Route_%d %d lm straight: %.1f s, %d hits; steered %.1f s, %d hits\n", type, distance,
                  straight.seconds, straight.hits, clean.seconds, clean.hits);
    }
}

}  // namespace
}  // namespace game::test
