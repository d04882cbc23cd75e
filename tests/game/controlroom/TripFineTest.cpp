// A speed camera's fine, end to end through the real scenes: booked trip, a scripted driver who
// speeds through the first camera zone and arrives, and the control room's settlement.
#include <string>

#include "engine/core/Runtime.h"
#include "game/route/Blitzer.h"
#include "game/route/Bus.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/controlroom/ControlRoomFixture.h"
#include "tests/game/route/RouteDriver.h"

namespace game::test {
namespace {

class TripFineTest : public ControlRoomTest {
 protected:
  void SetUp() override {
    ControlRoomTest::SetUp();
    RegisterRouteScenes();
    g().gameControls = GameControls::windowsAndroidExtern;
  }
  void TearDown() override {
    RouteDriver::Release();
    ControlRoomTest::TearDown();
  }
};

TEST_F(TripFineTest, ACameraFineIsSettledAsItsOwnLineAndTheCashMovesByTheResult) {
  Trip& trip = g().currentTrip;
  trip.targetPlanetId = 2;  // home: no chance event in the room adds to the special costs
  trip.distance = 150;
  trip.normalTravelTime = (150 / 30) * 2;
  trip.expressTravelTime = (150 / 40) * 2;
  trip.passengers.items = {&g().passengerTypes[0]};
  trip.ticketRevenue = 4000;
  trip.taxes = 250;
  g().bus.state = 100;
  g().bus.tank = 240;
  g().bus.shield = false;
  g().specialEventCost = 0;
  vx::SceneManager::LoadScene("Route_1");
  for (int i = 0; i < 10 && vx::SceneManager::activeSceneName() != "Route_1"; ++i) Frames(1);
  ASSERT_EQ(vx::SceneManager::activeSceneName(), "Route_1");
  Frames(2);
  // Only the speed cameras may fine this trip: no police post, no traffic, no aliens.
  for (const char* off : {"PolicePost", "CarSpawner", "SpawnPoints", "Traffic", "Hazards"})
    if (vx::GameObject* o = vx::GameObject::Find(off)) o->SetActive(false);
  vx::GameObject* camGo = vx::GameObject::Find("SpeedZones/Blitzer0");
  ASSERT_NE(camGo, nullptr);
  const Blitzer* cam = camGo->GetComponent<Blitzer>();
  const int fee = cam->fee;
  ASSERT_GT(fee, 0);

  RouteDriver driver(1.0f, true);
  int cashOnRoute = g().money, finesOnRoute = 0;
  for (int f = 0; f < 300 * 30 && vx::SceneManager::activeSceneName() == "Route_1"; ++f) {
    driver.Drive();
    cashOnRoute = g().money;
    finesOnRoute = g().specialEventCost;
    Frames(1);
  }
  RouteDriver::Release();
  ASSERT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom") << "the bus did not arrive";
  ASSERT_GT(g().bus.state, 0);
  // Flat out, the bus is fined by the first camera and by any later one it passes too fast.
  ASSERT_GE(finesOnRoute, fee) << "the first camera fined the speeding bus";
  EXPECT_EQ(finesOnRoute % 50, 0) << "a sum of camera fees";
  Frames(12);  // the room builds its settlement text

  const std::string text = mainUI().planetText.Get()->text;
  EXPECT_NE(text.find("<color=red><b>" + Txt("spezialEvents") + ":</b> $ " + std::to_string(finesOnRoute) + "</color>"),
            std::string::npos)
      << text;
  const std::string resultLabel = Txt("revenueTrip") + ":</b> $ ";
  const size_t at = text.rfind(resultLabel);
  ASSERT_NE(at, std::string::npos) << text;
  const int result = std::stoi(text.substr(at + resultLabel.size()));
  EXPECT_EQ(g().money - cashOnRoute, result) << "the cash moves by the result line, no more, no less";
  // The ledger books the fine on a line of its own, and the trip's lines add up to the result.
  int fineLines = 0, sum = 0;
  for (const LedgerEntry& e : g().ledger.entries) {
    if (e.trip != g().trips) continue;
    sum += e.amount;
    if (e.kind == static_cast<int>(LedgerKind::fines)) {
      ++fineLines;
      EXPECT_EQ(e.amount, -finesOnRoute);
    }
  }
  EXPECT_EQ(fineLines, 1);
  EXPECT_EQ(sum, result);
  EXPECT_EQ(g().specialEventCost, 0) << "settled: the next trip starts without fines";
}

}  // namespace
}  // namespace game::test
