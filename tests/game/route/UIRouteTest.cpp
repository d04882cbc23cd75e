// The trip monitor: timing, distance, fuel, shield and hits, police messages, early ends and
// the end-of-trip writes, on a small fixture of a bus body, a target and the HUD's controls.
#include <string>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/route/Bus.h"
#include "game/route/UIRoute.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

class MonitorTest : public RouteTest {
 protected:
  // The bus `distanceLm` lightminutes from the target, standing; the monitor with every label.
  UIRoute* MakeMonitor(float distanceLm) {
    if (g_->currentTrip.targetPlanetId < 0) g_->currentTrip.targetPlanetId = 3;  // booked: not a test drive
    busGo_ = vx::GameObject::Create("Swing");
    bus_ = busGo_->AddComponent<Bus>();
    target_ = vx::GameObject::Create("Target");
    target_->transform()->SetPosition({distanceLm * UIRoute::distanceScale, 0, 0});
    vx::GameObject* ui = vx::GameObject::Create("RouteUI");
    auto* m = ui->AddComponent<UIRoute>();
    auto text = [ui](const char* n) { return vx::GameObject::Create(n, ui)->AddComponent<vx::Text>(); };
    auto arc = [ui](const char* n) { return vx::GameObject::Create(n, ui)->AddComponent<vx::Arc>(); };
    m->speedText = text("speedText");
    m->timeText = text("timeText");
    m->distText = text("distText");
    m->ecoText = text("ecoText");
    m->infoText = text("infoText");
    m->penality = text("penality");
    m->policeBad = vx::GameObject::Create("policeBad", ui)->AddComponent<vx::Image>();
    m->speedBar = arc("speedBar");
    m->distBar = arc("distBar");
    m->timeBar = arc("timeBar");
    m->fuelBar = arc("fuelBar");
    m->busStateBar = arc("busStateBar");
    m->shieldStateBar = arc("shieldStateBar");
    m->bus = bus_;
    m->target = target_;
    return m;
  }
  void Book(std::initializer_list<int> groups) {
    g_->currentTrip.passengers.items.clear();
    for (int id : groups) g_->currentTrip.passengers.items.push_back(&g_->passengerTypes[static_cast<size_t>(id)]);
  }
  std::string Info(const UIRoute* m) const { return m->infoText->text; }
  std::string Msg(const char* id, const char* colour) const {
    return std::string("<color=") + colour + ">" + Text(id) + "</color>";
  }
  vx::GameObject* busGo_ = nullptr;
  Bus* bus_ = nullptr;
  vx::GameObject* target_ = nullptr;
};

TEST_F(MonitorTest, ExpressTripsAreTimedAgainstTheExpressTime) {
  for (int surcharge : {0, 1}) {
    g_->currentTrip.surcharge = surcharge;
    g_->currentTrip.normalTravelTime = 26;
    g_->currentTrip.expressTravelTime = 20;
    UIRoute* m = MakeMonitor(10);
    Frames(1);
    EXPECT_EQ(m->targetTime, surcharge > 0 ? 20 : 26);
    EXPECT_EQ(m->timeText->text, surcharge > 0 ? "20" : "26");
    vx::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(MonitorTest, OneLightminuteIs13352UnitsAndOneHour6676Seconds) {
  g_->currentTrip.normalTravelTime = 5;
  UIRoute* m = MakeMonitor(1.0f);
  Frames(1);
  EXPECT_EQ(m->distText->text, "1");
  target_->transform()->SetPosition({13.35f, 0, 0});
  Seconds(0.5f);
  EXPECT_EQ(m->distText->text, "0");
  EXPECT_EQ(g_->uiTripData.tripTime, 0);
  Seconds(6.5f);  // past 6.676 s at the refresh after it
  EXPECT_EQ(g_->uiTripData.tripTime, 1);
  EXPECT_EQ(m->timeText->text, "4");
}

TEST_F(MonitorTest, FuelBurnsForTheDistanceClosedByTheConsumptionFactor) {
  g_->bus.fuelCost = 24;
  g_->bus.tank = 200;
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  // At 80 units/s (40 lm/h) and part throttle the factor is 1: 10 lm cost 24 l / 10.
  bus_->speed = 80;
  bus_->power = 0.4f;
  busGo_->transform()->SetPosition({10 * UIRoute::distanceScale, 0, 0});
  m->UpdateRouteData();
  EXPECT_NEAR(g_->bus.tank, 200 - 2.4f, 1e-3);
  // Full throttle at 120 units/s: 0.5 + 1.5 = 2.
  bus_->speed = 120;
  bus_->power = 1;
  busGo_->transform()->SetPosition({20 * UIRoute::distanceScale, 0, 0});
  m->UpdateRouteData();
  EXPECT_NEAR(g_->bus.tank, 200 - 2.4f - 4.8f, 1e-3);
  EXPECT_FLOAT_EQ(m->consFact, 2);
  // Standing still burns nothing.
  bus_->speed = 0;
  bus_->power = 0;
  const float before = g_->bus.tank;
  m->UpdateRouteData();
  EXPECT_FLOAT_EQ(g_->bus.tank, before);
}

// The speed gauge is full at the bus's own top speed (force against the drag of both bodies);
// the ECO label follows the speed against the fuel-neutral 80 units/s, not the lever.
TEST_F(MonitorTest, SpeedGaugeReadsToTheTopSpeedAndEcoFollowsTheSpeedNotTheLever) {
  UIRoute* m = MakeMonitor(100);
  bus_->maxForce = 84;
  Frames(1);  // started without a body: the test sets the speed itself
  auto body = [](vx::GameObject* go) {
    auto* rb = go->AddComponent<vx::Rigidbody>();
    rb->mass = 1;
    rb->drag = 0.6f;
    rb->useGravity = false;
    return rb;
  };
  body(busGo_);
  vx::GameObject* model = vx::GameObject::Create("Model");
  busGo_->AddComponent<vx::ConfigurableJoint>()->connectedBody = body(model);
  EXPECT_NEAR(bus_->TopSpeed(), 70, 1e-3);  // 84 / (0.6 + 0.6): 35 lm/h
  const vx::Color green = vx::Color::RGBA8(80, 230, 140), yellow = vx::Color::RGBA8(255, 214, 64),
                  red = vx::Color::RGBA8(255, 84, 96);
  struct Case {
    float speed, power, sweep;
    vx::Color eco;
  };
  const Case cases[] = {
      {70, 1, 250, yellow},                  // top speed: a full gauge
      {35, 1, 17 * 250 / 35.0f, green},      // 17 lm/h; full lever, yet well below the neutral speed
      {35, 0.2f, 17 * 250 / 35.0f, green},
      {0, 1, 0, green},                      // a full lever at a standstill burns nothing
      {96, 0.3f, 250, red},                  // pushed past the top speed: the gauge stays full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    bus_->speed = c.speed;
    bus_->power = c.power;
    m->UpdateRouteData();
    EXPECT_NEAR(m->speedBar->sweep, c.sweep, 0.01f);
    EXPECT_EQ(m->ecoText->color, c.eco);
  }
}

TEST_F(MonitorTest, AnEmptyTankEndsTheTripInTheControlRoomOrInGameOverUnderFire) {
  for (bool shooting : {false, true}) {
    g_->bus.fuelCost = 24;
    g_->bus.tank = 1;
    UIRoute* m = MakeMonitor(100);
    Frames(1);
    m->policeShooting = shooting;
    bus_->speed = 80;
    busGo_->transform()->SetPosition({50 * UIRoute::distanceScale, 0, 0});
    const int trips = g_->trips;
    Seconds(0.5f);
    EXPECT_EQ(g_->bus.tank, 0.0f);
    Frames(1);
    EXPECT_EQ(Scene(), shooting ? "GameOver" : "ControlRoom");
    EXPECT_EQ(g_->trips, trips + 1);
    EXPECT_TRUE(g_->setAfterTripValues);
    vx::SceneManager::LoadScene("RouteTest");
    Frames(1);
  }
}

TEST_F(MonitorTest, AShieldTakesTwentyFourObstacleHitsTheTwentyFifthUsesItUp) {
  g_->bus.shield = true;
  g_->bus.state = 100;
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  for (int i = 0; i < 24; ++i) m->BusHit(2);
  EXPECT_FLOAT_EQ(m->shieldState, 4);
  m->BusHit(2);
  EXPECT_FLOAT_EQ(m->shieldState, -100);
  EXPECT_FLOAT_EQ(g_->bus.state, 100);
  m->BusHit(2);
  EXPECT_FLOAT_EQ(g_->bus.state, 98);
}

TEST_F(MonitorTest, TheFourthHitThroughShowsBadDrivingAndAWreckGoesToTheControlRoom) {
  g_->bus.shield = false;
  g_->bus.state = 7;
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  for (int i = 0; i < 3; ++i) m->BusHit(2);
  EXPECT_EQ(Info(m), Msg("bus_normal", "lime"));
  EXPECT_FLOAT_EQ(g_->satisfactionBadDrivingStyle, 1.5f);
  m->BusHit(2);
  EXPECT_EQ(Info(m), Msg("bus_badDrivingStyle", "red"));
  EXPECT_EQ(g_->bus.state, 0.0f);  // 7 - 8, clamped
  Frames(1);
  EXPECT_EQ(Scene(), "ControlRoom");
}

TEST_F(MonitorTest, ARocketUnderFullShieldStartsTheShootingAndAWreckUnderFireIsGameOver) {
  g_->bus.shield = true;
  g_->bus.state = 5;
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  m->BusHit(10);
  EXPECT_TRUE(m->policeShooting);
  EXPECT_FLOAT_EQ(m->shieldState, 80);
  EXPECT_EQ(Info(m), Msg("bus_PoliceShooting", "red"));
  EXPECT_FLOAT_EQ(m->policeBad->alpha(), 1);
  m->SetPoliceSign(true);
  EXPECT_FLOAT_EQ(m->policeBad->alpha(), 1);  // stays lit while they shoot
  for (int i = 0; i < 5; ++i) m->BusHit(10);  // 80 → 60, 40, 20, 0?  no: 20 is not above 20 → used up
  EXPECT_FLOAT_EQ(m->shieldState, -100);
  EXPECT_FLOAT_EQ(g_->bus.state, 0);
  EXPECT_EQ(g_->gameOverReason, Text("gameOverReason_0"));
  Frames(1);
  EXPECT_EQ(Scene(), "GameOver");
}

TEST_F(MonitorTest, BothRentalFlagsDriveRentalTwoAndGiveTheOwnBusBack) {
  g_->rentPremiumBus1 = g_->rentPremiumBus2 = true;
  g_->bus.shield = false;
  g_->bus.tank = 33;
  g_->bus.state = 44;
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  EXPECT_FLOAT_EQ(g_->bus.tank, g_->busTypes[2].tank);
  EXPECT_FLOAT_EQ(g_->bus.state, 100);
  EXPECT_FLOAT_EQ(m->shieldState, 100);
  m->BusHit(10);
  vx::Destroy(m->gameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(g_->bus.tank, 33);
  EXPECT_FLOAT_EQ(g_->bus.state, 44);
}

TEST_F(MonitorTest, PoliceControlMessagesWalkTheBookedGroups) {
  Book({0, 3, 7, 1});
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  EXPECT_EQ(Info(m), Msg("bus_illegalWarning", "red"));  // illegal on board from the start
  Seconds(2);
  m->SetPoliceControl(true);  // 2 s in: ignored
  EXPECT_EQ(Info(m), Msg("bus_illegalWarning", "red"));
  Seconds(3.5f);  // the start warning's clear has run
  EXPECT_EQ(Info(m), Msg("bus_normal", "lime"));
  m->SetPoliceControl(true);
  EXPECT_EQ(Info(m), Msg("bus_policeControl", "red"));  // two yellow ones, then the red one
  Seconds(5.1f);
  // BetterStop, BetterStop, IllegalWarning ran (in some order in that frame) and their texts.
  const std::string info = Info(m);
  EXPECT_TRUE(info == Msg("bus_betterStop", "yellow") || info == Msg("bus_illegalWarning", "red")) << info;
  EXPECT_FLOAT_EQ(m->policeBad->alpha(), 1);
}

TEST_F(MonitorTest, PoliceOnBoardWinsOverTheIllegalWarningAndAnEmptyBookingShowsNothing) {
  Book({7, 10});
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  EXPECT_EQ(Info(m), Msg("bus_PolicemenOnBoard", "yellow"));
  vx::Destroy(m->gameObject());
  Frames(1);
  Book({});
  m = MakeMonitor(100);
  Seconds(4);
  m->SetPoliceControl(true);
  EXPECT_EQ(Info(m), Msg("bus_normal", "lime"));
  EXPECT_FLOAT_EQ(m->policeBad->alpha(), 0.1f);
}

TEST_F(MonitorTest, AnEarlierClearCutsALaterMessageShort) {
  UIRoute* m = MakeMonitor(100);
  Frames(1);
  m->SetInfoDisplay("bus_betterStop", 5, "yellow");
  Seconds(3);
  m->SetInfoDisplay("bus_policeControl", 5, "yellow");
  Seconds(1.9f);
  EXPECT_EQ(Info(m), Msg("bus_policeControl", "yellow"));
  Seconds(0.2f);
  EXPECT_EQ(Info(m), Msg("bus_normal", "lime"));
  m->UpdatePenality(150);
  EXPECT_EQ(m->penality->text, "$150");
}

TEST_F(MonitorTest, EveryEndOfTheSceneCountsOneTripAtTheDestination) {
  g_->currentTrip.targetPlanetId = 17;
  g_->planetNumber = 2;
  g_->setAfterTripValues = false;
  g_->trips = 4;
  MakeMonitor(100);
  Frames(1);
  EXPECT_FALSE(g_->newStart);
  vx::SceneManager::LoadScene("ControlRoom");  // arrival
  Frames(1);
  EXPECT_EQ(g_->planetNumber, 17);
  EXPECT_TRUE(g_->setAfterTripValues);
  EXPECT_EQ(g_->trips, 5);
}

}  // namespace
}  // namespace game::test
