// The booking window through the real control room: rows and cost rows, VIP and express rules,
// refused ticks (re-entrant recalculation), taxes, fuel with rentals, travel times, the trip
// written into the game state and the rental offer.
#include "engine/ui/RectTransform.h"
#include "game/shell/Costpanel.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

class Booking : public ControlRoomTest {
 protected:
  // Opens the room, gives a neighbour these offers and opens the booking window for it.
  MapPlanet& Book(std::vector<Passengers> offers, int tax = 10) {
    g().newStart = true;
    g().bus.seats = 30;
    g().currentFuelCost = 1;
    g().bus.fuelCost = 150;  // 150 per 100 lm: 1 per lm
    OpenRoom();
    Click("tab1");
    const int here = room().location.Get()->id;
    MapPlanet* n = nullptr;
    for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true))
      if (s->Connects(here, here)) {
        n = &planet(s->connectedPlanets[0] == here ? s->connectedPlanets[1] : s->connectedPlanets[0]);
        s->length = 160;  // 250 lm
        break;
      }
    n->passengers = std::move(offers);
    EXPECT_TRUE(Click(n->gameObject()->name()));
    n->tax = tax;
    EXPECT_TRUE(Click("bookButton"));
    return *n;
  }
  static PassengerPanel& Row(int k) { return *booking().passengerPanels[static_cast<size_t>(k)].Get(); }
  static void Tick(int k, bool on) { Row(k).toggle.Get()->SetIsOn(on); }
  static bool On(int k) { return Row(k).toggle.Get()->isOn(); }
  static std::string Amount(const char* row) {
    return FindAny(row)->GetComponent<Costpanel>()->priceText.Get()->text;
  }
};

TEST_F(Booking, RowsAndCostRowsAtTheirOffsets) {
  Book({{4, 100, 10}, {5, 50, 3}});
  ASSERT_EQ(booking().passengerPanels.size(), 2u);
  EXPECT_EQ(Row(1).gameObject()->name(), "PassengerPanel1");
  EXPECT_EQ(Row(1).priceText.Get()->text, "150,00");
  EXPECT_FLOAT_EQ(vx::RectTransform::Of(Row(1).gameObject())->anchoredPosition.y, -60 - 92);
  const char* rows[] = {"ticketRevenuePanel", "costFuelPanel", "costTaxPanel", "incomePanel"};
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(vx::RectTransform::Of(FindAny(rows[i]))->anchoredPosition.y, -60 - 92 * (2 + i)) << rows[i];
}

TEST_F(Booking, NoOffersShowOnlyTheCostRows) {
  g().newStart = true;
  g().currentFuelCost = 1;
  g().bus.fuelCost = 150;
  OpenRoom();
  MapPlanet& n = TapNeighbour();
  n.passengers.clear();  // a planet that offers nothing: the rows built at the tap are redone
  booking().Rebuild();
  EXPECT_TRUE(Click("bookButton"));
  EXPECT_TRUE(booking().passengerPanels.empty());
  const char* rows[] = {"ticketRevenuePanel", "costFuelPanel", "costTaxPanel", "incomePanel"};
  for (int i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(vx::RectTransform::Of(FindAny(rows[i]))->anchoredPosition.y, -60 - 92 * i) << rows[i];
  booking().RecalculateTrip();
  EXPECT_EQ(booking().ticketRevenue, 0);
  EXPECT_EQ(booking().taxCost, 0);
  EXPECT_EQ(booking().income, -booking().fuelCost);
  EXPECT_EQ(booking().fuelCost, n.currentDistance);
}

TEST_F(Booking, VipChartersTheWholeBus) {
  Book({{4, 100, 10}, {8, 500, 12}, {13, 400, 1}});
  Tick(0, true);
  EXPECT_EQ(booking().ticketRevenue, 1000);
  Tick(1, true);  // switches the others off from inside the recalculation
  EXPECT_FALSE(On(0));
  EXPECT_TRUE(On(1));
  EXPECT_EQ(booking().seatsText.Get()->text, "VIP");
  EXPECT_EQ(booking().ticketRevenue, 6000);
  EXPECT_EQ(g().currentTrip.ticketRevenue, 6000);
  EXPECT_EQ(g().currentTrip.persons, 30);
  ASSERT_EQ(g().currentTrip.passengers.items.size(), 1u);
  EXPECT_EQ(g().currentTrip.passengers.items[0], &g().passengerTypes[8]);
  Tick(0, true);  // no free seats left
  EXPECT_FALSE(On(0));
  EXPECT_TRUE(Row(0).deactivePanel.Get()->activeSelf());
  EXPECT_EQ(mainUI().passengerText.Get()->text, "30 / 30");  // the overview follows every tick
}

TEST_F(Booking, ExpressNeedsAPayingGroup) {
  Book({{4, 100, 10}, {13, 400, 1}});
  Tick(1, true);
  EXPECT_FALSE(On(1));
  EXPECT_EQ(booking().surcharge, 0);
  EXPECT_EQ(g().currentTrip.surcharge, 0);
  Tick(0, true);
  Tick(1, true);
  EXPECT_EQ(booking().surcharge, 400);
  EXPECT_EQ(booking().ticketRevenue, 1400);
  EXPECT_EQ(g().currentTrip.surcharge, 400);
  EXPECT_EQ(g().currentTrip.persons, 10);  // the express row takes no seat
  EXPECT_EQ(g().currentTrip.passengers.items.size(), 2u);
}

TEST_F(Booking, GroupLargerThanTheFreeSeatsIsRefused) {
  Book({{4, 100, 25}, {5, 50, 6}});
  Tick(0, true);
  Tick(1, true);
  EXPECT_FALSE(On(1));
  EXPECT_TRUE(Row(1).deactivePanel.Get()->activeSelf());
  EXPECT_EQ(booking().freeSeats, 5);
  EXPECT_EQ(g().currentTrip.persons, 25);
  EXPECT_EQ(g().currentTrip.ticketRevenue, 2500);
}

TEST_F(Booking, TaxesLeaveOutTheIllegalGroups) {
  struct Case { std::vector<Passengers> offers; int tax; };
  // the truncation cases are in the rule tests; this one shows the booked rows and the planet's rate
  const Case cases[] = {{{{5, 110, 8}, {6, 120, 1}}, 80}};
  for (const Case& c : cases) {
    Book(c.offers);
    for (size_t k = 0; k < c.offers.size(); ++k) Tick(static_cast<int>(k), true);
    EXPECT_EQ(booking().taxCost, c.tax);
    EXPECT_EQ(g().currentTrip.taxes, c.tax);
    EXPECT_EQ(Amount("costTaxPanel"), std::to_string(-c.tax) + ",00");
  }
}

TEST_F(Booking, FuelRuleWithRentals) {
  Book({{5, 100, 5}});
  Tick(0, true);
  EXPECT_EQ(booking().fuelCost, 250);
  EXPECT_EQ(Amount("costFuelPanel"), "-250,00");
  EXPECT_EQ(booking().income, 500 - 250 - 10 * (500 / 100));
  g().rentBasePrice = 1000;
  g().rentPremiumBus1 = true;
  booking().RecalculateTrip();
  EXPECT_EQ(Amount("costFuelPanel"), "-1000,00");
  g().rentPremiumBus2 = true;  // bus 2 wins
  booking().RecalculateTrip();
  EXPECT_EQ(Amount("costFuelPanel"), "-2000,00");
}

TEST_F(Booking, TravelTimes) {
  MapPlanet& n = Book({});
  // the whole table is in the rule tests
  for (auto [d, normal, express] : {std::tuple{250, 16, 12}}) {
    n.currentDistance = d;
    booking().SetTravelTime();
    EXPECT_EQ(g().currentTrip.normalTravelTime, normal) << d;
    EXPECT_EQ(g().currentTrip.expressTravelTime, express) << d;
    EXPECT_EQ(booking().normalTravelTimeText.Get()->text, std::to_string(normal) + "h");
    EXPECT_EQ(booking().expressTravelTimeText.Get()->text, std::to_string(express) + "h");
  }
}

TEST_F(Booking, RentalOfferWhenFewSeatsAreLeft) {
  std::vector<bool> calls;
  PassengerWindow::rentalOffer = [&](bool open) { calls.push_back(open); };
  Book({{4, 100, 19}, {5, 100, 1}, {8, 500, 10}});
  g().bus.id = 0;
  calls.clear();  // hiding the window on the way here closed the offer
  Tick(0, true);  // 11 free
  EXPECT_TRUE(calls.empty());
  Tick(1, true);  // 10 free
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0]);
  calls.clear();
  Tick(2, true);  // VIP: switching the others off recalculates, the VIP walk itself offers nothing
  for (bool open : calls) EXPECT_FALSE(open);
}

TEST_F(Booking, SameDestinationKeepsTheRowsAnotherRebuildsThem) {
  Book({{4, 100, 10}});
  Tick(0, true);
  PassengerPanel* first = &Row(0);
  Click("tab0");
  Click("tab3");
  EXPECT_EQ(&Row(0), first);
  EXPECT_TRUE(On(0));
  booking().UncheckAll();
  EXPECT_EQ(g().currentTrip.persons, 0);
  EXPECT_TRUE(g().currentTrip.passengers.items.empty());
}

TEST_F(Booking, AnotherDestinationClearsTheBookingAndTakesTheTrip) {
  MapPlanet& first = Book({{4, 100, 9}});
  Tick(0, true);
  ASSERT_EQ(g().currentTrip.persons, 9);
  ASSERT_EQ(g().currentTrip.targetPlanetId, first.id);
  // Another neighbour tapped on the star map: nothing of the old booking travels with it.
  Click("tab1");
  MapPlanet* other = nullptr;
  const int here = room().location.Get()->id;
  for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true)) {
    if (!s->Connects(here, here)) continue;
    MapPlanet& p = planet(s->connectedPlanets[0] == here ? s->connectedPlanets[1] : s->connectedPlanets[0]);
    if (&p != &first) other = &p;
  }
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Click(other->gameObject()->name()));
  const Trip& trip = g().currentTrip;
  EXPECT_EQ(trip.targetPlanetId, other->id);
  EXPECT_EQ(trip.persons, 0);
  EXPECT_EQ(trip.ticketRevenue, 0);
  EXPECT_TRUE(trip.passengers.items.empty());
  EXPECT_EQ(trip.distance, other->currentDistance);
  EXPECT_EQ(trip.normalTravelTime, other->currentDistance / 30 * 2);
  EXPECT_EQ(text("passengerText").substr(0, 4), "0 / ");
  // The booking window now lists the new planet's offers, none ticked.
  Click("bookButton");
  EXPECT_EQ(booking().lastPlanet, other->id);
  EXPECT_EQ(booking().passengerPanels.size(), other->passengers.size());
  for (size_t k = 0; k < booking().passengerPanels.size(); ++k) EXPECT_FALSE(On(static_cast<int>(k)));
}

}  // namespace
}  // namespace game::test
