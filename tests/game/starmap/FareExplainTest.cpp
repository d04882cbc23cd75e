// "Why this fare" through the real control room: for every planet, distance class and group the
// explained parts give the offered fare, and the planet panel and the booking rows show them.
#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerFares.h"
#include "game/starmap/FareExplain.h"
#include "game/starmap/InfoPanel.h"
#include "game/shell/Costpanel.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

// Checks that the parts stored with each offer give the offered fare again, and that the windows
// print texts made from those same parts. The first test works on the map's planets directly: it
// sets news and satisfaction, opens the room, then refills each planet's offers at every distance.
// The second goes through the buttons, from the neighbour's panel to its breakdown and on to the
// booking rows and the tax row. Panel() returns null when no object carries the tag, so the caller
// checks it first.
class FareWhyTest : public ControlRoomTest {
 protected:
  static InfoPanel* Panel() {
    vx::GameObject* go = vx::GameObject::FindWithTag("infoPanel");
    return go ? go->GetComponent<InfoPanel>() : nullptr;
  }
};

TEST_F(FareWhyTest, EveryPlanetAndGroupAddsUpToItsFare) {
  // news on a few planets: doubled fares and changed conditions
  g().newsEvents = {{3, 2, 2, 9, 3, 7}, {5, 3, 1, 1, 1, 1}, {8, 6, 0, 1, 1, 0}, {11, 7, 3, 6, 2, 2}};
  g().satisfaction = 87.5f;
  g().newStart = true;
  OpenRoom();
  int checked = 0;
  for (MapPlanet* p : vx::FindObjectsOfType<MapPlanet>(true)) {
    SCOPED_TRACE(p->name);
    const rules::TaxRateParts tax = rules::TaxRateBreakdown(p->unemployment, p->crime, p->conflict);
    EXPECT_EQ(tax.rate, p->tax);
    // The four parts must add up to the rate exactly, with no remainder lost to rounding.
    EXPECT_EQ(tax.unemployment + tax.crime + tax.conflict + tax.base, p->tax);
    for (int distance : {150, 250, 300, 400})
      for (int round = 0; round < 8; ++round) {
        // The distance goes in before SetPassengers, because each new offer records it in its
        // parts. Clearing the list keeps offers of an earlier round out of the loop below.
        p->currentDistance = distance;
        p->passengers.clear();
        p->SetPassengers();
        for (const Passengers& o : p->passengers) {
          SCOPED_TRACE(::testing::Message() << "type " << o.id << " at " << distance);
          const rules::FareWhy& w = o.why;
          ASSERT_EQ(w.fare, o.prize);
          // A fallback fare replaces the product altogether. Otherwise a factor of 2 on a group
          // fare of 120 must have been offered at 240.
          ASSERT_EQ(o.prize, w.fallback ? rules::kFallbackFare : w.factor * w.parts.fare);
          ASSERT_EQ(w.parts.fare, w.parts.hundreds * w.parts.satisfaction);
          // Passing the stored spread back into the rule makes the fare repeatable.
          ASSERT_EQ(w.parts.fare, rules::Fare(w.parts.spread, g().passengerTypes[static_cast<size_t>(o.id)].priceLevel,
                                              p->unemployment, distance, g().satisfaction));
          ASSERT_EQ(w.parts.demand, 20 - p->unemployment);
          ASSERT_EQ(w.parts.distance, distance);
          // Crime 6 gives a factor of 3 for type 6 and 2 for the other types.
          if (w.source == rules::FareWhy::Factor::crime)
            ASSERT_EQ(w.factor, o.id == 6 ? p->crime / 2 : p->crime / 3);
          ++checked;
        }
      }
  }
  // Guards against a loop that passes because it found no planets or offers.
  EXPECT_GT(checked, 500);
}

TEST_F(FareWhyTest, PanelAndBookingRowsShowTheRulesParts) {
  g().newStart = true;
  OpenRoom();
  MapPlanet& n = TapNeighbour();
  InfoPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(n.passengers.empty());
  vx::Text* why = panel->whyText.Get();
  ASSERT_NE(why, nullptr);
  // the offers show first; the button swaps them for their breakdown and back
  EXPECT_FALSE(why->gameObject()->activeSelf());
  ASSERT_TRUE(Click("whyButton"));
  EXPECT_TRUE(why->gameObject()->activeSelf());
  EXPECT_FALSE(panel->pricesText.Get()->gameObject()->activeSelf());
  // The expected text comes from FareExplain itself, so this proves that the panel uses it, not
  // that the wording is right.
  EXPECT_NE(why->text.find(FareExplain::TaxRate(rules::TaxRateBreakdown(n.unemployment, n.crime, n.conflict))),
            std::string::npos);
  for (const Passengers& o : n.passengers) EXPECT_NE(why->text.find(FareExplain::ShortFare(o.why)), std::string::npos);
  ASSERT_TRUE(Click("whyButton"));
  EXPECT_FALSE(why->gameObject()->activeSelf());
  EXPECT_TRUE(panel->pricesText.Get()->gameObject()->activeSelf());

  ASSERT_TRUE(Click("bookButton"));
  ASSERT_EQ(booking().passengerPanels.size(), n.passengers.size());
  for (size_t i = 0; i < n.passengers.size(); ++i) {
    PassengerPanel& row = *booking().passengerPanels[i].Get();
    EXPECT_EQ(row.price, n.passengers[i].prize);
    EXPECT_EQ(row.whyText.Get()->text, FareExplain::Fare(n.passengers[i].why));
  }
  // a booked group: the tax row's label carries the cost's parts, equal to the priced trip
  size_t pick = 0;
  while (pick < n.passengers.size() && n.passengers[pick].count > booking().freeSeats) ++pick;
  // The loop skips groups too large for the free seats, whose tick would be refused; reaching the
  // size means that none fits.
  ASSERT_LT(pick, n.passengers.size());
  booking().passengerPanels[pick].Get()->toggle.Get()->SetIsOn(true);
  const std::string label = FindAny("costTaxPanel")->GetComponent<Costpanel>()->costText.Get()->text;
  // The equals sign and the closing space pin the whole number, so a cost of 5 does not match 50.
  EXPECT_NE(label.find(" % = " + std::to_string(booking().taxCost) + " "), std::string::npos) << label;
  EXPECT_GT(booking().taxCost, 0);
  EXPECT_EQ(g().currentTrip.taxes, booking().taxCost);
}

}  // namespace
}  // namespace game::test
