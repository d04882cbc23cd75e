// Whole trips through the real scenes, headless: passengers booked in the control room, the
// route started from it, the bus driven by a scripted driver, and the settlement back in the
// control room — its account lines and the cash moving by exactly the result line. Once to the
// destination, once ended by an empty tank. Watched again from the settlement and saved.
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/frontend/RentPremiumBus.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/route/Bus.h"
#include "game/route/UIRoute.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/controlroom/ControlRoomFixture.h"
#include "tests/game/route/RouteDriver.h"

namespace game::test {
namespace {

class TripEndToEnd : public ControlRoomTest {
 protected:
  void SetUp() override {
    ControlRoomTest::SetUp();
    RegisterRouteScenes();
  }
  void TearDown() override {
    RouteDriver::Release();
    ControlRoomTest::TearDown();
  }
  static std::string Scene() { return vx::SceneManager::activeSceneName(); }

  // Books the first group offered by a neighbour planet and starts the trip; answers the route.
  std::string BookAndStart() {
    g().newStart = true;  // the first visit greets: nothing to settle yet
    g().bus.tank = 200;
    g().bus.state = 90;
    OpenRoom();
    MapPlanet& target = TapNeighbour();
    if (target.passengers.empty()) target.passengers = {{4, 120, 10}};
    EXPECT_TRUE(Click("bookButton"));
    vx::GameObject* row = FindAny("PassengerPanel0");
    EXPECT_NE(row, nullptr);
    if (!row) return "";
    auto* toggle = row->GetComponentInChildren<vx::Toggle>();
    EXPECT_NE(toggle, nullptr);
    if (toggle) toggle->OnPointerClick({});
    EXPECT_GT(g().currentTrip.persons, 0);
    EXPECT_EQ(g().currentTrip.targetPlanetId, target.id);
    Click("tab0");
    moneyBefore_ = g().money;
    const std::string route = "Route_" + std::to_string(room().currentMapStreet.Get()->routeType);
    EXPECT_TRUE(Click("startButton"));
    for (int i = 0; i < 300 && Scene() != route; ++i) Frames(1);  // through the loading overlay
    EXPECT_EQ(Scene(), route);
    Frames(2);
    g().gameControls = GameControls::windowsAndroidExtern;  // the keyboard's axes
    return route;
  }

  // Drives until the route scene ends; answers the seconds of play it took.
  float DriveUntilTheRouteEnds(const std::string& route, float limitSeconds = 400) {
    RouteDriver driver(1, true);
    int frames = 0;
    while (Scene() == route && frames < static_cast<int>(limitSeconds * 30)) {
      driver.Drive();
      Frames(1);
      ++frames;
    }
    RouteDriver::Release();
    return static_cast<float>(frames) / 30;
  }

  // In the control room again: every account line is there, and the cash moved by the result.
  void ExpectSettled(const Trip& booked) {
    ASSERT_EQ(Scene(), "ControlRoom");
    Frames(12);  // the quarter second until the main text is built
    const std::string text = mainUI().planetText.Get()->text;
    auto line = [](const std::string& label, int amount) { return label + ":</b> $ " + std::to_string(amount); };
    EXPECT_NE(text.find(line(Txt("ticketRevenue"), booked.ticketRevenue)), std::string::npos) << text;
    EXPECT_NE(text.find(line(Txt("taxesFees"), booked.taxes)), std::string::npos) << text;
    EXPECT_NE(text.find(Txt("spezialEvents") + ":</b> $ "), std::string::npos) << text;
    EXPECT_NE(text.find(Txt("creditCost") + ":</b> $ "), std::string::npos) << text;
    const std::string result = Txt("revenueTrip") + ":</b> $ ";
    const size_t at = text.rfind(result);
    ASSERT_NE(at, std::string::npos) << text;
    const int amount = std::stoi(text.substr(at + result.size()));
    EXPECT_EQ(g().money - moneyBefore_, amount);
    EXPECT_EQ(g().trips, tripsBefore_ + 1);
  }

  int moneyBefore_ = 0;
  int tripsBefore_ = 0;
};

TEST_F(TripEndToEnd, BookedTripDrivenToTheDestinationIsSettled) {
  tripsBefore_ = g().trips;
  const std::string route = BookAndStart();
  ASSERT_FALSE(route.empty());
  const Trip booked = g().currentTrip;
  const float seconds = DriveUntilTheRouteEnds(route);
  ASSERT_EQ(Scene(), "ControlRoom") << "still driving after " << seconds << " s";
  // Arrived, not stranded: fuel and condition are left.
  EXPECT_GT(g().bus.tank, 0);
  EXPECT_GT(g().bus.state, 0);
  EXPECT_EQ(g().planetNumber, booked.targetPlanetId);
  ExpectSettled(booked);
}

TEST_F(TripEndToEnd, ATripEndedByAnEmptyTankIsSettledToo) {
  tripsBefore_ = g().trips;
  const std::string route = BookAndStart();
  ASSERT_FALSE(route.empty());
  const Trip booked = g().currentTrip;
  g().bus.tank = 1;
  const float seconds = DriveUntilTheRouteEnds(route, 60);
  ASSERT_EQ(Scene(), "ControlRoom") << "still driving after " << seconds << " s";
  EXPECT_LT(seconds, 20);  // a litre lasts a few seconds of driving
  EXPECT_EQ(g().planetNumber, booked.targetPlanetId);
  ExpectSettled(booked);
}

// A nearly full small bus: the booking window offers the rental, bus 2 is taken (the booking
// starts over, as the offer says), the trip is driven on the rental bus and settled — the rent
// charged once, as its own line, the cash moving by exactly the result line, the flags cleared
// and the own bus's tank and condition put back.
TEST_F(TripEndToEnd, ARentedBusTripIsDrivenAndTheRentChargedOnceAsItsOwnLine) {
  tripsBefore_ = g().trips;
  MarkTutorialsDone();  // the offer is shown only after the third room tutorial
  g().newStart = true;
  g().bus.tank = 200;
  g().bus.state = 90;
  g().money = 50000;
  g().rentBasePrice = 1500;
  ASSERT_EQ(g().bus.id, 0);
  const int ownSeats = g().GetCurrentSeats();
  OpenRoom();
  MapPlanet& target = TapNeighbour();
  ASSERT_TRUE(Click("bookButton"));
  // Groups ticked until 10 seats or fewer are left.
  const auto tickUntilNearlyFull = [&] {
    for (int i = 0; i < 12 && g().GetCurrentSeats() - g().currentTrip.persons > 10; ++i) {
      vx::GameObject* row = FindAny("PassengerPanel" + std::to_string(i));
      if (!row) break;
      if (auto* toggle = row->GetComponentInChildren<vx::Toggle>()) toggle->OnPointerClick({});
    }
  };
  tickUntilNearlyFull();
  ASSERT_LE(ownSeats - g().currentTrip.persons, 10) << "the planet offers enough passengers";
  Frames(8);
  RentPremiumBus* offer = vx::FindObjectOfType<RentPremiumBus>();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->isOpen()) << "the booking of a nearly full small bus offers a rental";
  ASSERT_TRUE(Click("rentBus2"));
  EXPECT_TRUE(g().rentPremiumBus2);
  EXPECT_FALSE(g().rentPremiumBus1);
  EXPECT_EQ(g().money, 50000) << "nothing is charged at the booking";
  EXPECT_GT(g().GetCurrentSeats(), ownSeats);
  Frames(8);
  const int persons = g().currentTrip.persons;
  EXPECT_EQ(persons, 0) << "the rental starts the booking over";
  tickUntilNearlyFull();  // booked again, on the larger bus: as many as before fit
  EXPECT_GT(g().currentTrip.persons, 0);
  EXPECT_EQ(g().currentTrip.targetPlanetId, target.id);
  Click("tab0");
  moneyBefore_ = g().money;
  const std::string route = "Route_" + std::to_string(room().currentMapStreet.Get()->routeType);
  ASSERT_TRUE(Click("startButton"));
  for (int i = 0; i < 300 && Scene() != route; ++i) Frames(1);
  ASSERT_EQ(Scene(), route);
  Frames(2);
  g().gameControls = GameControls::windowsAndroidExtern;
  EXPECT_EQ(g().bus.state, 100) << "the rental bus drives in full condition";
  const Trip booked = g().currentTrip;
  const float seconds = DriveUntilTheRouteEnds(route);
  ASSERT_EQ(Scene(), "ControlRoom") << "still driving after " << seconds << " s";
  EXPECT_EQ(g().planetNumber, booked.targetPlanetId);
  EXPECT_EQ(g().bus.tank, 200) << "the own bus's tank is put back";
  EXPECT_EQ(g().bus.state, 90) << "and its condition";
  ExpectSettled(booked);
  const std::string text = mainUI().planetText.Get()->text;
  const std::string rent = Txt("rentedBusEvent");
  const size_t at = text.find(rent);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(rent, at + 1), std::string::npos) << "the rent is one line\n" << text;
  EXPECT_NE(text.find(rent + "3000"), std::string::npos) << "twice the base price for bus 2\n" << text;
  EXPECT_FALSE(g().rentPremiumBus1);
  EXPECT_FALSE(g().rentPremiumBus2);
  // The next visit's settlement has no rental left to charge.
  EXPECT_EQ(g().GetCurrentSeats(), ownSeats);
}

// The settlement offers the trip just driven: "Save replay" writes it to the data folder, "Watch
// again" drives the ghost trip to the same end and leaves the settled company and the game's
// generator exactly as they were.
TEST_F(TripEndToEnd, TheSettledTripIsSavedAndWatchedAgainWithoutTouchingTheCompany) {
  if (!vx::SceneManager::HasScene("Start")) vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
  TripRecorder::ForgetLastTrip();
  tripsBefore_ = g().trips;
  const std::string route = BookAndStart();
  ASSERT_FALSE(route.empty());
  const Trip booked = g().currentTrip;
  DriveUntilTheRouteEnds(route);
  ExpectSettled(booked);
  ASSERT_TRUE(TripRecorder::LastTrip().has_value());
  const TripRecording recorded = *TripRecorder::LastTrip();
  EXPECT_EQ(recorded.tripNumber, g().trips);
  EXPECT_EQ(recorded.targetPlanetId, booked.targetPlanetId);
  EXPECT_TRUE(FindAny("replayRow")->activeInHierarchy());

  EXPECT_TRUE(Click("saveReplayButton"));
  const auto file = TripRecording::DefaultPath(g().trips);
  std::string error;
  const std::optional<TripRecording> saved = TripRecording::Load(file, &error);
  ASSERT_TRUE(saved.has_value()) << error;
  EXPECT_EQ(saved->outcome, recorded.outcome);
  EXPECT_NE(dialog().gameObject()->activeInHierarchy(), false) << "the player is told where";
  Click("ok");

  const nlohmann::json company = g().StateJson();
  const std::string saveFile = std::string(std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(Global::LocalSavePath())), {});
  const uint64_t generator = vx::Random::State();
  EXPECT_TRUE(Click("watchReplayButton"));
  for (int i = 0; i < 400 * 30 && Scene() != TripReplay::kEndScene; ++i) Frames(1);
  ASSERT_EQ(Scene(), TripReplay::kEndScene);
  ASSERT_TRUE(TripReplay::LastOutcome().has_value());
  EXPECT_EQ(*TripReplay::LastOutcome(), recorded.outcome);
  EXPECT_EQ(g().StateJson(), company);
  EXPECT_EQ(vx::Random::State(), generator);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*std::make_unique<std::ifstream>(Global::LocalSavePath())), {}), saveFile)
      << "a viewing saves nothing";
}

}  // namespace
}  // namespace game::test
