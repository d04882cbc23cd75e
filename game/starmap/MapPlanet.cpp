// MapPlanet: the fare is computed in single-precision floats in a fixed order and the offer
// draws follow the offer table's order, so a seeded game offers the same groups and fares.
//
// Sections: start · tapping · fares and offers · list texts · beaming.
#include "game/starmap/MapPlanet.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LoadScene.h"
#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerFares.h"
#include "game/rules/PassengerOffers.h"
#include "game/shell/GameText.h"
#include "game/shell/InfoConfirm.h"
#include "game/shell/Retire.h"
#include "game/starmap/FareExplain.h"
#include "game/starmap/InfoPanel.h"
#include "game/starmap/MapCatalogue.h"
#include "game/starmap/MapStreet.h"
#include "game/starmap/PassengerWindow.h"
#include "game/starmap/RoomLink.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Runs one planet button: it settles the planet's conditions, then turns taps into a highlighted
// street, an information panel and a booking destination. Start has to run first, because it takes
// id from the button's place among its siblings and works out tax from the conditions after the
// news. A tap finds the street to the current location, takes the trip distance from it and only
// then draws the passenger offers, which stay in passengers for later taps. The booking window
// reads those offers, the distance and the tax through room->target. Beaming is a separate path
// that books its price and leaves the planet's id in the game state.
int SiblingIndex(const vx::GameObject* go) {
  const vx::GameObject* parent = go->parent();
  if (!parent) return 0;
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->child(i) == go) return static_cast<int>(i);
  return 0;
}

// Falls back to (0, 0) for an object without a RectTransform, so callers need no null check.
vx::Vec2 AnchoredPosition(const vx::GameObject* go) {
  auto* rt = vx::RectTransform::Of(go);
  return rt ? rt->anchoredPosition : vx::Vec2{};
}

}  // namespace

// ---- start -------------------------------------------------------------------------------------

void MapPlanet::Start() {
  Global* g = Global::inst.Get();
  // The id comes first: the visited check and the news below both look the planet up by it.
  // Reordering the buttons in the scene therefore renumbers the planets.
  id = SiblingIndex(gameObject());
  if (vx::GameObject* v = visited.Get()) v->SetActive(g && g->CheckVisited(id));
  ApplyNews();
  // Has to follow ApplyNews, which may change all three inputs; earlier, the tax would ignore the
  // news.
  tax = rules::TaxRate(unemployment, crime, conflict);
  if (auto* button = GetComponent<vx::Button>()) button->onClick.AddListener([this] { ShowInfo(); });
  controlRoom = RoomLink::FindController();
  // The tap handler and control room are set up before this point, so a missing game state costs
  // only the label.
  if (!g) return;
  vx::GameObject* parent = vx::GameObject::Find("MapPlanets");
  vx::GameObject* label = g->label.empty() ? nullptr : vx::Instantiate(g->label, {}, {}, parent);
  if (!label) return;
  label->SetName("Label " + name);
  // A planet at (300, 200) gets its label at (300, 260).
  if (auto* rt = vx::RectTransform::Of(label)) rt->anchoredPosition = AnchoredPosition(gameObject()) + vx::Vec2{0, 60};
  if (auto* text = label->GetComponentInChildren<vx::Text>(true)) {
    text->SetText(g->showPlanetIds ? name + " (" + std::to_string(id) + ")" : name);
    const Color& c = g->globalColor.UIhighlightColor;
    text->color = {c.r, c.g, c.b, c.a};
    nameLabel = text;
  }
}

// Start calls this once. The results overwrite the fields they were computed from, so a second run
// would apply the news to values it has already changed.
void MapPlanet::ApplyNews() {
  Global* g = Global::inst.Get();
  if (!g) return;
  // The braces fill PlanetConditions by position, so this list must keep the order of that
  // struct's fields.
  const rules::PlanetConditions c = rules::ApplyNews(
      {unemployment, crime, policePresence, conflict, extraMercanaryTransp, extraSoccerWorldcup, extraZooAnimals,
       extraTourism},
      id, g->newsEvents);
  unemployment = c.unemployment;
  crime = c.crime;
  policePresence = c.policePresence;
  conflict = c.conflict;
  extraMercanaryTransp = c.extraMercanaryTransp;
  extraSoccerWorldcup = c.extraSoccerWorldcup;
  extraZooAnimals = c.extraZooAnimals;
  extraTourism = c.extraTourism;
}

void MapPlanet::SetToCurrentLocation() {
  currentLocation = true;
  if (vx::Image* img = buttonImage.Get()) img->color = vx::Color::RGBA8(235, 40, 40);
  if (vx::GameObject* mark = currentMark.Get()) mark->SetActive(true);
}

// ---- tapping -------------------------------------------------------------------------------------

void MapPlanet::ShowInfo() {
  // Without a control room or a current location there is nothing to measure a trip from, and the
  // tap does nothing.
  const auto room = RoomLink::Of(controlRoom);
  MapPlanet* here = room ? room->location.Get() : nullptr;
  if (!room || !here) return;
  // Does not end the tap: a beam planet that also has a street to the current location gets both
  // the dialog and the panel.
  if (here->isBeamPlanet && isBeamPlanet && here != this) ShowBeamPanel();

  bool matched = false;
  // The walk does not stop at a match, so the last matching street wins. When the current location
  // itself is tapped both ids are equal, and each of its streets matches in turn.
  for (MapStreet* street : vx::FindObjectsOfType<MapStreet>(true)) {
    if (!street->Connects(id, here->id)) continue;
    // Must come before the assignment below, because it also clears room->currentMapStreet.
    AllStreetHighlightsOff();
    street->SetHighlight(true);
    room->currentMapStreet = street;
    matched = true;
  }
  // A planet with no street to the current location leaves an open panel and the chosen
  // destination as they are.
  if (!matched) return;

  // A second tap on the same planet closes its panel. The other planets' flags are cleared so that
  // their next tap opens instead of closing.
  showPanel = !showPanel;
  AllOtherPlanetsFocusOff();
  // The old panel goes before a new one is made, so the search by tag cannot pick the new one.
  Retire(vx::GameObject::FindWithTag("infoPanel"));
  if (!showPanel) {
    AllStreetHighlightsOff();
    return;
  }
  Global* g = Global::inst.Get();
  vx::GameObject* panelObject =
      g && !g->infoTablePrefab.empty() ? vx::Instantiate(g->infoTablePrefab, {}, {}, vx::GameObject::Find("Menu")) : nullptr;
  const float x = AnchoredPosition(gameObject()).x;
  // Planets left of x = 1000 use the right-hand marker and planets right of it the left-hand one.
  // At exactly 1000 the panel keeps its prefab placement.
  const char* markerTag = x < 1000 ? "infoMarkerRight" : x > 1000 ? "infoMarkerLeft" : nullptr;
  if (panelObject && markerTag)
    if (vx::GameObject* marker = vx::GameObject::FindWithTag(markerTag)) {
      // Moved onto the marker: both sit in the same parent, so the marker's placement is copied
      // (re-parenting is refused while the UI walks the tree to deliver the tap).
      if (auto* rt = vx::RectTransform::Of(panelObject))
        if (auto* at = vx::RectTransform::Of(marker)) {
          rt->anchorMin = at->anchorMin;
          rt->anchorMax = at->anchorMax;
          rt->pivot = at->pivot;
          rt->anchoredPosition = at->anchoredPosition;
        }
    }
  const int lang = Language();
  const std::string& natureText = lang == 1 ? nature[1] : nature[0];
  const std::string& systemText = lang == 1 ? politicalSystem[1] : politicalSystem[0];

  MapStreet* street = room->currentMapStreet.Get();
  if (!street) return;
  // Set before SetPassengers, since the fares are drawn for this distance. A 180 px bar counts as
  // 250 lm.
  currentDistance = MapCatalogue::DistanceClass(street->length);
  auto [passText, priText] = SetPassengers();
  int shownDistance = currentDistance;
  // The current location is no destination: its panel shows distance 0 and no groups, and
  // room->target stays unchanged.
  if (this == here) {
    passText.clear();
    priText.clear();
    shownDistance = 0;
  } else {
    // The target is set first because ChangeDestination reads it back from the room, and the
    // offers it lists were drawn just above.
    room->target = this;
    if (auto* booking = vx::FindObjectOfType<PassengerWindow>(true)) booking->ChangeDestination();
  }
  InfoPanel* panel = panelObject ? panelObject->GetComponent<InfoPanel>() : nullptr;
  if (!panel) return;
  // The cast turns a negative planetType into a huge index, so this one comparison covers both
  // ends and leaves the picture null.
  const PlanetPicture* picture = static_cast<size_t>(planetType) < room->planetImages.size()
                                     ? &room->planetImages[static_cast<size_t>(planetType)]
                                     : nullptr;
  panel->Init(name, street->name, systemText, shownDistance, natureText, unemployment, crime, policePresence, conflict,
              passText, priText, tax, picture);
  panel->SetWhy(this == here ? std::string() : CreateWhyText());
}

// Also forgets the chosen street, so a caller that wants one selected must set it afterwards.
void MapPlanet::AllStreetHighlightsOff() {
  for (MapStreet* street : vx::FindObjectsOfType<MapStreet>(true)) street->SetHighlight(false);
  if (const auto room = RoomLink::Of(controlRoom)) room->currentMapStreet.Reset();
}

void MapPlanet::AllOtherPlanetsFocusOff() {
  for (MapPlanet* p : vx::FindObjectsOfType<MapPlanet>(true))
    if (p != this) p->showPanel = false;
}

// ---- fares and offers ----------------------------------------------------------------------------

int MapPlanet::GetPrize(int type) {
  // Draws anew on each call and leaves the stored offers alone, so the result can differ from the
  // fare on the list. An unknown type gives 0.
  Global* g = Global::inst.Get();
  if (!g || type < 0 || static_cast<size_t>(type) >= g->passengerTypes.size()) return 0;
  vx::Random rng;
  return rules::DrawFare(rng, g->passengerTypes[static_cast<size_t>(type)].priceLevel, unemployment, currentDistance,
                         g->satisfaction);
}

// Offers are drawn only while the list is empty; later taps show the same groups and fares instead
// of rolling new ones.
std::pair<std::string, std::string> MapPlanet::SetPassengers() {
  if (passengers.empty()) GenerateOffers();
  return {CreatePassengerList(), CreatePrizeList()};
}

void MapPlanet::GenerateOffers() {
  Global* g = Global::inst.Get();
  if (!g) return;
  rules::OfferInput in;
  in.unemployment = unemployment;
  in.crime = crime;
  in.conflict = conflict;
  in.prison = IsPrisonPlanet();
  in.difficult = difficultForTourists;
  in.extraMercanaryTransp = extraMercanaryTransp;
  in.extraSoccerWorldcup = extraSoccerWorldcup;
  in.extraZooAnimals = extraZooAnimals;
  in.extraTourism = extraTourism;
  in.seats = g->GetCurrentSeats();
  in.distance = currentDistance;
  in.satisfaction = g->satisfaction;
  // Price levels go in by position, so an offer's id can index g->passengerTypes afterwards.
  for (const PassengerType& t : g->passengerTypes) in.priceLevels.push_back(t.priceLevel);
  vx::Random rng;
  std::vector<rules::FareWhy> why;
  const std::vector<rules::PassengerOffer> offers = rules::DrawPassengerOffers(in, rng, &why);
  // DrawPassengerOffers fills why in step with offers; entry i explains the fare of offer i.
  for (size_t i = 0; i < offers.size(); ++i)
    passengers.push_back({offers[i].id, offers[i].prize, offers[i].count, why[i]});
}

// ---- list texts ----------------------------------------------------------------------------------

std::string MapPlanet::CreatePassengerList() const {
  Global* g = Global::inst.Get();
  const bool german = Language() != 0;
  std::string out;
  for (const Passengers& p : passengers) {
    // Pads to two digits so the names line up: 7 becomes "07", 12 stays "12".
    if (p.count <= 9) out += "0";
    out += std::to_string(p.count) + " ";
    if (g && static_cast<size_t>(p.id) < g->passengerTypes.size()) {
      const PassengerType& t = g->passengerTypes[static_cast<size_t>(p.id)];
      out += german ? t.nameGerman : t.nameEnglish;
    }
    // The line ends even when the type is unknown and the name is left out, which keeps it level
    // with its price in CreatePrizeList.
    out += "\n";
  }
  return out;
}

// Breaks the tax down from the same three conditions that Start used for the rate, then adds one
// line for each group whose fare still matches its explanation.
std::string MapPlanet::CreateWhyText() const {
  Global* g = Global::inst.Get();
  const bool german = Language() != 0;
  std::string out = Txt("why_tax") + " " + FareExplain::TaxRate(rules::TaxRateBreakdown(unemployment, crime, conflict)) +
                    "\n" + Txt("why_legend") + "\n";
  for (const Passengers& p : passengers) {
    if (p.why.fare != p.prize) continue;  // a group set by hand: no rule to explain it
    if (g && static_cast<size_t>(p.id) < g->passengerTypes.size()) {
      const PassengerType& t = g->passengerTypes[static_cast<size_t>(p.id)];
      out += "<b>" + (german ? t.nameGerman : t.nameEnglish) + "</b> ";
    }
    out += FareExplain::ShortFare(p.why) + "\n";
  }
  return out;
}

// Shows the price of the whole group, not of one passenger: 12 passengers at 35 give "420,00". The
// lines follow the order of CreatePassengerList.
std::string MapPlanet::CreatePrizeList() const {
  std::string out;
  for (const Passengers& p : passengers) out += std::to_string(p.count * p.prize) + ",00\n";
  return out;
}

// ---- beaming -------------------------------------------------------------------------------------

void MapPlanet::ShowBeamPanel() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = vx::FindObjectOfType<InfoConfirm>(true);
  if (!g || !dialog) return;
  // Exactly kBeamPrice is enough. With less, the dialog only informs and gets no confirm action.
  if (g->money < kBeamPrice) {
    dialog->Set("Info", Txt("notEnoughMoney"));
    return;
  }
  // The dialog may outlive this planet, so the callback keeps a Ref and checks it on confirmation.
  vx::Ref<MapPlanet> self = this;
  dialog->Set(Txt("beam_headline"), Txt("beam") + std::to_string(kBeamPrice), [self] {
    if (MapPlanet* p = self.Get()) p->BeamIsConfirmed();
  });
}

void MapPlanet::BeamIsConfirmed() {
  Global* g = Global::inst.Get();
  if (!g) return;
  // The payment, the flag and the target planet are all recorded before the overlay is requested,
  // so it can rely on them.
  g->SetMoney(-kBeamPrice, LedgerKind::beam);
  g->isBeamed = true;
  g->beamPlanet = id;
  LoadScene::ShowOverlay("ControlRoom");
}

}  // namespace game
