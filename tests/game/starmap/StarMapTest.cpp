// The star map through the real control room: planet start with news and tax, tapping and the
// information panel, distance classes, the fare formula, the offer rules and beaming.
#include <algorithm>
#include <set>

#include "engine/ui/RectTransform.h"
#include "game/shell/DisplaySettings.h"
#include "game/starmap/InfoPanel.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

// Each test drives a fully opened control room. The helpers query the live scene or a planet's
// list at every call, so their answers follow the last click; a panel pointer kept from before a
// click may be stale.
class StarMap : public ControlRoomTest {
 protected:
  void Open() {
    g().newStart = true;
    OpenRoom();
  }
  // Takes the first street that joins the two planets. Null means there is no direct route, which
  // the tapping test uses as a precondition for planet 52.
  static MapStreet* StreetBetween(int a, int b) {
    for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true))
      if (s->Connects(a, b)) return s;
    return nullptr;
  }
  // Finds the panel by its tag at each call, so null stands for "no panel is open" and the tests
  // can check closing as well as opening.
  static InfoPanel* Panel() {
    vx::GameObject* go = vx::GameObject::FindWithTag("infoPanel");
    return go ? go->GetComponent<InfoPanel>() : nullptr;
  }
  // The set folds several offers of one type into one entry, so it answers which types appear, not
  // how many offers there are.
  static std::set<int> Types(const MapPlanet& p) {
    std::set<int> out;
    for (const Passengers& o : p.passengers) out.insert(o.id);
    return out;
  }
};

TEST_F(StarMap, NewsOverridesConditionsAndSetsTheTax) {
  g().newsEvents = {{5, 3, 1, 1, 1, 1}, {5, 7, 8, 9, 2, 6}};  // the latest event wins
  Open();
  const MapPlanet& p = planet(5);
  EXPECT_TRUE(p.extraSoccerWorldcup);
  EXPECT_TRUE(p.extraTourism);
  EXPECT_FALSE(p.extraZooAnimals || p.extraMercanaryTransp);
  EXPECT_EQ(p.unemployment, 8);
  EXPECT_EQ(p.conflict, 6);
  // The divisions are whole-number ones: 8 + 2 + 3 + 5 = 18. By the same formula the earlier
  // event's ones would give 1 + 0 + 0 + 5 = 6, so the tax also shows which event won.
  EXPECT_EQ(p.tax, 8 + 9 / 4 + 6 / 2 + 5);
  EXPECT_EQ(p.id, 5);
  EXPECT_TRUE(room().location.Get()->currentLocation);
  EXPECT_TRUE(planet(2).visited.Get()->activeSelf());
  EXPECT_FALSE(planet(5).visited.Get()->activeSelf());
}

// Marks differ in shape: only the current planet wears the ring; the panel writes the bars'
// values beside them; the colour-blind palette recolours the type accents.
TEST_F(StarMap, MarksBarNumbersAndPalette) {
  // Chosen before the room opens, so the outlines read below belong to a map that was opened with
  // this palette.
  DisplaySettings::SetMapPalette(DisplaySettings::Palette::colourblind);
  g().newsEvents = {{5, 1, 2, 7, 3, 9}};
  Open();
  for (MapPlanet* p : vx::FindObjectsOfType<MapPlanet>(true)) {
    ASSERT_TRUE(p->currentMark.Get()) << p->name;
    // Comparing the flag with the pointer test checks both directions: the current planet must
    // show the mark and every other planet must hide it.
    EXPECT_EQ(p->currentMark.Get()->activeSelf(), p == room().location.Get()) << p->name;
  }
  // type 0's colour-blind accent differs from its standard one; the disc's outline takes it
  const MapPlanet* desert = nullptr;
  for (MapPlanet* p : vx::FindObjectsOfType<MapPlanet>(true))
    if (p->planetType == 0) desert = p;
  // Stops the test before the pointer is used if the map has no planet of type 0. Which one was
  // found does not matter, since the accent goes by type.
  ASSERT_NE(desert, nullptr);
  const vx::Color outline = desert->buttonImage.Get()->outlineColor;
  EXPECT_NEAR(outline.g, 0.45f, 1e-4f);
  EXPECT_NEAR(outline.b, 0.56f, 1e-4f);

  const int here = room().location.Get()->id;
  MapPlanet& n = TapNeighbour();
  ASSERT_NE(n.id, here);
  InfoPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->crimeValue.Get()->text, std::to_string(n.crime));
  EXPECT_EQ(panel->policeValue.Get()->text, std::to_string(n.policePresence));
  EXPECT_EQ(panel->conflictValue.Get()->text, std::to_string(n.conflict));
}

TEST_F(StarMap, DistanceClassesFollowTheStreetLength) {
  Open();
  const int here = room().location.Get()->id;
  MapPlanet& n = TapNeighbour();
  MapStreet* street = StreetBetween(here, n.id);
  ASSERT_NE(street, nullptr);
  // The pairs sit on both sides of each limit: 149 still gives 150, while 150 already gives 250;
  // 199 and 200 part 250 from 300, and 249 and 250 part 300 from 400. A comparison that is off by
  // one fails here.
  for (auto [length, distance] : {std::pair{149, 150}, {150, 250}, {199, 250}, {200, 300}, {249, 300}, {250, 400}}) {
    street->length = length;
    // Makes the next click an opening one. Left set from the round before, it would turn the click
    // into the closing tap, and the new length would not reach the panel.
    n.showPanel = false;
    n.passengers.clear();
    EXPECT_TRUE(Click(n.gameObject()->name()));
    EXPECT_EQ(n.currentDistance, distance) << length;
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->distanceText.Get()->text, std::to_string(distance) + " lm");
  }
}

TEST_F(StarMap, TappingOpensClosesAndChoosesTheDestination) {
  Open();
  MapPlanet& n = TapNeighbour();
  EXPECT_EQ(room().target.Get(), &n);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->nameText.Get()->text, n.name);
  EXPECT_EQ(Panel()->taxText.Get()->text, std::to_string(n.tax) + " %");
  // The panel shows three times the stored unemployment, so a planet value of 5 reads "15 %".
  EXPECT_EQ(Panel()->unemploymentText.Get()->text, std::to_string(n.unemployment * 3) + " %");
  // The bar grows by 16 for each point of crime on top of a base of 5: crime 0 still leaves a bar
  // 5 wide, and crime 9 gives 149.
  EXPECT_FLOAT_EQ(vx::RectTransform::Of(Panel()->crimeBar.Get()->gameObject())->size().x,
                  static_cast<float>(n.crime * 16 + 5));
  EXPECT_EQ(Panel()->passengersText.Get()->text, n.CreatePassengerList());
  ASSERT_TRUE(room().currentMapStreet);
  EXPECT_TRUE(room().currentMapStreet.Get()->highlighted());
  // the panel opens on the side away from the planet
  const auto* marker = vx::RectTransform::Of(vx::GameObject::FindWithTag(
      vx::RectTransform::Of(n.gameObject())->anchoredPosition.x < 1000 ? "infoMarkerRight" : "infoMarkerLeft"));
  // Comparing the horizontal anchor is enough to tell the sides apart. A planet at x = 400 expects
  // the right marker; one at exactly 1000 already expects the left.
  EXPECT_EQ(vx::RectTransform::Of(Panel()->gameObject())->anchorMin.x, marker->anchorMin.x);

  // the offers are made once per map: a second look keeps them
  const auto offers = n.passengers;
  EXPECT_TRUE(Click(n.gameObject()->name()));  // closes
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(room().currentMapStreet);
  // Closing the panel drops the highlighted street but keeps the destination, so a player can
  // close it without losing the choice.
  EXPECT_EQ(room().target.Get(), &n);
  EXPECT_TRUE(Click(n.gameObject()->name()));
  // The offers are drawn at random, so a list made anew would hardly match the copy taken before
  // closing.
  EXPECT_EQ(n.passengers, offers);

  // the current location: empty lists, distance 0, destination unchanged
  MapPlanet& home = *room().location.Get();
  EXPECT_TRUE(Click(home.gameObject()->name()));
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->passengersText.Get()->text, "");
  EXPECT_EQ(Panel()->distanceText.Get()->text, "0 lm");
  EXPECT_EQ(room().target.Get(), &n);

  // a planet without a route to here opens nothing
  for (MapPlanet* p : room().map.empty() ? std::vector<MapPlanet*>{} : std::vector<MapPlanet*>{&planet(52)}) {
    // The loop runs once, for planet 52, or not at all when the room's map is empty; planet(52) is
    // then not even looked up.
    ASSERT_EQ(StreetBetween(home.id, p->id), nullptr);
    // The panel of the current location is still open from the tap above. It has to go first, or
    // the null check after the click would find the old one.
    Retire(vx::GameObject::FindWithTag("infoPanel"));
    EXPECT_TRUE(Click(p->gameObject()->name()));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(p->passengers.empty());
  }
}

// The fare's table across spreads and conditions is in the rule tests; this shows the planet's
// values and the game's satisfaction reach it.
TEST_F(StarMap, FareFormulaInSinglePrecision) {
  Open();
  MapPlanet& p = planet(2);
  g().passengerTypes[5].priceLevel = 10;
  p.unemployment = 5;
  p.currentDistance = 250;
  struct Case { float r, satisfaction; int fare; };
  for (Case c : {Case{1.0f, 99.9f, 297}}) {
    g().satisfaction = c.satisfaction;
    // Fixes the random part of the fare, so one exact number can be expected. The value must be
    // queued before GetPrize, which uses it.
    vx::Random::QueueFloats({c.r});
    EXPECT_EQ(p.GetPrize(5), c.fare) << c.r << " " << c.satisfaction;
  }
  p.unemployment = 20;
  vx::Random::QueueFloats({1.0f});
  // With the same draw, unemployment 20 instead of 5 brings the fare down to exactly 0; a negative
  // fare would fail.
  EXPECT_EQ(p.GetPrize(5), 0);
}

TEST_F(StarMap, OfferRulesOverManyDraws) {
  Open();
  struct Case {
    const char* name;
    int conflict, unemployment, crime;
    bool prison, difficult;
    std::set<int> allowed;  // types that may appear
    std::set<int> always;   // types that must appear every time
  };
  const std::set<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  const std::vector<Case> cases = {
      {"warZone", 11, 3, 2, false, false, {11, 12}, {}},
      {"prison", 4, 6, 9, true, true, {1, 5, 6, 7, 8, 10, 14}, {14}},
      {"calmRich", 0, 3, 1, false, false, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 13}, {5}},
  };
  MapPlanet& p = planet(2);
  // Set by hand because no tap on this planet works out the distance before SetPassengers is
  // called directly.
  p.currentDistance = 250;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.conflict = c.conflict;
    p.unemployment = c.unemployment;
    p.crime = c.crime;
    p.nature[0] = c.prison ? "Prison-Planet" : "Garden world";
    p.difficultForTourists = c.difficult;
    // One draw can miss a forbidden type or show a required one by luck, so each case is repeated
    // 200 times and every round is checked by itself.
    for (int i = 0; i < 200; ++i) {
      p.passengers.clear();
      p.SetPassengers();
      for (int t : Types(p)) EXPECT_TRUE(c.allowed.count(t)) << "type " << t;
      for (int t : c.always) EXPECT_TRUE(Types(p).count(t)) << "type " << t;
      // the express row is the last of its list
      const auto express = std::find_if(p.passengers.begin(), p.passengers.end(), [](auto& o) { return o.id == 13; });
      if (express != p.passengers.end()) {
        // The search stops at the first type 13, so a second one after it fails as well as any
        // other type would. A list without type 13 is fine.
        EXPECT_EQ(express + 1, p.passengers.end());
      }
      for (const Passengers& o : p.passengers)
        if (c.difficult && o.id == 5) {
          // Only the prison case sets the difficult flag, so only there is type 5 held to 6;
          // calmRich offers the same type without this limit.
          EXPECT_LE(o.count, 6);
        }
    }
  }
}

TEST_F(StarMap, BigBusesRaiseTheCounts) {
  Open();
  MapPlanet& p = planet(2);
  // The planet's conditions are set once, outside the loops, so that the seats are what differs
  // between the two passes.
  p.conflict = 0;
  p.unemployment = 3;
  p.currentDistance = 250;
  p.difficultForTourists = false;
  // type → [low, high) for b = 0; b = 30 adds the type's offset
  struct Range { int type, low, high, offset; };
  const Range ranges[] = {{0, 10, 40, 30}, {3, 3, 12, 0}, {5, 2, 14, 30}, {8, 5, 16, 15}, {9, 1, 4, 3}, {10, 10, 20, 15}};
  for (int seats : {30, 51}) {
    SCOPED_TRACE(seats);
    g().bus.seats = seats;
    // 30 seats give b = 0 and 51 give b = 1. Type 0 is thus checked against 10 to 39, then 40 to
    // 69, while type 3 with offset 0 stays at 3 to 11.
    const int b = seats > 50 ? 1 : 0;
    for (int i = 0; i < 300; ++i) {
      p.passengers.clear();
      p.SetPassengers();
      for (const Passengers& o : p.passengers)
        for (const Range& r : ranges)
          if (o.id == r.type) {
            // Types that are not drawn, or have no row in the table, are passed over; this test
            // bounds the counts and does not ask for any type to appear.
            EXPECT_GE(o.count, r.low + b * r.offset) << "type " << r.type;
            EXPECT_LT(o.count, r.high + b * r.offset) << "type " << r.type;
          }
    }
  }
}

TEST_F(StarMap, BeamingBetweenBeamPlanets) {
  g().newStart = true;
  g().currentTrip.targetPlanetId = 23;  // Stratosia has a beam station
  OpenRoom();
  Click("tab1");
  ASSERT_TRUE(planet(23).isBeamPlanet && planet(0).isBeamPlanet);
  // One below the price of 500, so the refusal is tested right at its limit.
  g().money = 499;
  EXPECT_TRUE(Click(planet(0).gameObject()->name()));
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_EQ(dialog().headlineText.Get()->text, "Info");
  EXPECT_EQ(dialog().infoText.Get()->text, Txt("notEnoughMoney"));
  EXPECT_FALSE(FindAny("quit")->activeSelf());
  EXPECT_TRUE(Click("ok"));
  // Confirming the refusal must only close the dialog, without taking money.
  EXPECT_EQ(g().money, 499);

  g().money = 5000;
  EXPECT_TRUE(Click(planet(0).gameObject()->name()));
  EXPECT_EQ(dialog().headlineText.Get()->text, Txt("beam_headline"));
  EXPECT_EQ(dialog().infoText.Get()->text, Txt("beam") + "500");
  EXPECT_TRUE(Click("ok"));
  EXPECT_EQ(g().money, 4500);
  EXPECT_TRUE(g().isBeamed);
  EXPECT_EQ(g().beamPlanet, 0);
  // Lets the arrival run before it is checked. The room is asked for again afterwards, as its
  // location must now be planet 0.
  Frames(15);
  ASSERT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
  EXPECT_EQ(room().location.Get()->id, 0);
  EXPECT_EQ(g().planetNumber, 0);
  EXPECT_EQ(mainUI().planetText.Get()->text, Txt("beamWelcome") + "\n");
  // Checked a second time after the arrival: the 500 are taken once, at the confirmation, and not
  // again when the room starts.
  EXPECT_EQ(g().money, 4500);
}

}  // namespace
}  // namespace game::test
