// MapPlanet: the fare is computed in single-precision floats in a fixed order and the offer
// draws follow the offer table's order, so a seeded game offers the same groups and fares.
//
// Sections: start · tapping · fares and offers · list texts · beaming.
#include "game/starmap/MapPlanet.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/rules/NewsEffects.h"
#include "game/rules/PassengerFares.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/Controlroom.h"
#include "game/controlroom/InfoConfirm.h"
#include "game/controlroom/Retire.h"
#include "game/services/TextManager.h"
#include "game/starmap/InfoPanel.h"
#include "game/starmap/MapCatalogue.h"
#include "game/starmap/MapStreet.h"
#include "game/state/Global.h"

namespace game {
namespace {

int Language() {
  TextManager* tm = TextManager::instance.Get();
  return tm ? tm->GetCurrentLanguage() : 0;
}

std::string Txt(const char* id) {
  TextManager* tm = TextManager::instance.Get();
  return tm ? tm->GetText(id) : std::string();
}

int SiblingIndex(const vx::GameObject* go) {
  const vx::GameObject* parent = go->parent();
  if (!parent) return 0;
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->child(i) == go) return static_cast<int>(i);
  return 0;
}

vx::Vec2 AnchoredPosition(const vx::GameObject* go) {
  auto* rt = vx::RectTransform::Of(go);
  return rt ? rt->anchoredPosition : vx::Vec2{};
}

}  // namespace

// ---- start -------------------------------------------------------------------------------------

void MapPlanet::Start() {
  Global* g = Global::inst.Get();
  id = SiblingIndex(gameObject());
  if (vx::GameObject* v = visited.Get()) v->SetActive(g && g->CheckVisited(id));
  ApplyNews();
  tax = rules::TaxRate(unemployment, crime, conflict);
  if (auto* button = GetComponent<vx::Button>()) button->onClick.AddListener([this] { ShowInfo(); });
  controlRoom = vx::FindObjectOfType<Controlroom>(true);
  if (!g) return;
  vx::GameObject* parent = vx::GameObject::Find("MapPlanets");
  vx::GameObject* label = g->label.empty() ? nullptr : vx::Instantiate(g->label, {}, {}, parent);
  if (!label) return;
  label->SetName("Label " + name);
  if (auto* rt = vx::RectTransform::Of(label)) rt->anchoredPosition = AnchoredPosition(gameObject()) + vx::Vec2{0, 60};
  if (auto* text = label->GetComponentInChildren<vx::Text>(true)) {
    text->SetText(g->showPlanetIds ? name + " (" + std::to_string(id) + ")" : name);
    const Color& c = g->globalColor.UIhighlightColor;
    text->color = {c.r, c.g, c.b, c.a};
    nameLabel = text;
  }
}

void MapPlanet::ApplyNews() {
  Global* g = Global::inst.Get();
  if (!g) return;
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
}

// ---- tapping -------------------------------------------------------------------------------------

void MapPlanet::ShowInfo() {
  Controlroom* room = controlRoom.Get();
  MapPlanet* here = room ? room->location.Get() : nullptr;
  if (!room || !here) return;
  if (here->isBeamPlanet && isBeamPlanet && here != this) ShowBeamPanel();

  bool matched = false;
  for (MapStreet* street : vx::FindObjectsOfType<MapStreet>(true)) {
    if (!street->Connects(id, here->id)) continue;
    AllStreetHighlightsOff();
    street->SetHighlight(true);
    room->currentMapStreet = street;
    matched = true;
  }
  if (!matched) return;

  showPanel = !showPanel;
  AllOtherPlanetsFocusOff();
  Retire(vx::GameObject::FindWithTag("infoPanel"));
  if (!showPanel) {
    AllStreetHighlightsOff();
    return;
  }
  Global* g = Global::inst.Get();
  vx::GameObject* panelObject =
      g && !g->infoTablePrefab.empty() ? vx::Instantiate(g->infoTablePrefab, {}, {}, vx::GameObject::Find("Menu")) : nullptr;
  const float x = AnchoredPosition(gameObject()).x;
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
  currentDistance = MapCatalogue::DistanceClass(street->length);
  auto [passText, priText] = SetPassengers();
  int shownDistance = currentDistance;
  if (this == here) {
    passText.clear();
    priText.clear();
    shownDistance = 0;
  } else {
    room->target = this;
  }
  InfoPanel* panel = panelObject ? panelObject->GetComponent<InfoPanel>() : nullptr;
  if (!panel) return;
  const PlanetPicture* picture = static_cast<size_t>(planetType) < room->planetImages.size()
                                     ? &room->planetImages[static_cast<size_t>(planetType)]
                                     : nullptr;
  panel->Init(name, street->name, systemText, shownDistance, natureText, unemployment, crime, policePresence, conflict,
              passText, priText, tax, picture);
}

void MapPlanet::AllStreetHighlightsOff() {
  for (MapStreet* street : vx::FindObjectsOfType<MapStreet>(true)) street->SetHighlight(false);
  if (Controlroom* room = controlRoom.Get()) room->currentMapStreet.Reset();
}

void MapPlanet::AllOtherPlanetsFocusOff() {
  for (MapPlanet* p : vx::FindObjectsOfType<MapPlanet>(true))
    if (p != this) p->showPanel = false;
}

// ---- fares and offers ----------------------------------------------------------------------------

int MapPlanet::GetPrize(int type) {
  Global* g = Global::inst.Get();
  if (!g || type < 0 || static_cast<size_t>(type) >= g->passengerTypes.size()) return 0;
  vx::Random rng;
  return rules::DrawFare(rng, g->passengerTypes[static_cast<size_t>(type)].priceLevel, unemployment, currentDistance,
                         g->satisfaction);
}

std::pair<std::string, std::string> MapPlanet::SetPassengers() {
  if (passengers.empty()) GenerateOffers();
  return {CreatePassengerList(), CreatePrizeList()};
}

void MapPlanet::GenerateOffers() {
  Global* g = Global::inst.Get();
  if (!g) return;
  using vx::Random;
  const int b = g->GetCurrentSeats() <= 50 ? 0 : 30;
  const int U = unemployment, C = crime, K = conflict;
  const bool prison = IsPrisonPlanet(), difficult = difficultForTourists;
  const auto doubled = [](bool flag, int fare) { return static_cast<int>((flag ? 2.0f : 1.0f) * static_cast<float>(fare)); };
  // The usual acceptance: a fare of 0 gets one more draw (without a doubling factor).
  const auto offer = [&](int type, int count, int fare) {
    if (fare == 0) fare = GetPrize(type);
    if (count >= 1 && fare >= 1) passengers.push_back({type, fare, count});
  };
  if (K <= 2 && !difficult) {
    int count = Random::Range(b + 10, b + 40);
    if (Random::Range(0, 3) == 1) count = 0;
    offer(0, count, GetPrize(0));
  }
  if (K <= 7) {
    int count = extraSoccerWorldcup ? Random::Range(b + 30, b + 100) : Random::Range(b + 10, b + 50);
    const int fare = doubled(extraSoccerWorldcup, GetPrize(1));
    if (Random::Range(0, 4) != 1) count = 0;
    offer(1, count, fare);
  }
  if (K <= 5 && !difficult) {
    int count = Random::Range(b + 3, b + 12);
    if (Random::Range(0, 3) == 0) count = 0;
    offer(2, count, GetPrize(2));
  }
  if (K <= 5 && !difficult) {
    int count = Random::Range(3, 12);
    if (Random::Range(0, 3) == 1) count = 0;
    offer(3, count, GetPrize(3));
  }
  if (K <= 8 && !difficult) {
    int count = std::max(0, Random::Range(b + 12, b + 60) - K / 2);
    if (Random::Range(0, 5) == 1 && !extraTourism) count = 0;
    offer(4, count, doubled(extraTourism, GetPrize(4)));
  }
  if (K <= 10) {
    int count = Random::Range(b + 2, b + 14);
    if (difficult) count = static_cast<int>(static_cast<float>(count) * 0.5f);
    int fare = GetPrize(5);
    if (fare == 0) fare = 250;  // instead of a second draw
    if (count >= 1 && fare >= 1) passengers.push_back({5, fare, count});
  }
  if (K <= 10 && C >= 6) {
    int count = 1;
    if (Random::Range(0, 4) != 1) count = 0;
    offer(6, count, (C / 2) * GetPrize(6));
  }
  if (K <= 10 && C >= 6) {
    int count = Random::Range(1, 4);
    if (Random::Range(0, 4) != 1) count = 0;
    offer(7, count, (C / 3) * GetPrize(7));
  }
  if (K <= 10) {
    int count = Random::Range(b / 2 + 5, b / 2 + 16);
    if (Random::Range(0, 6) != 1) count = 0;
    offer(8, count, GetPrize(8));
  }
  if (K <= 5 && U <= 4 && !prison) {
    int count = Random::Range(b / 10 + 1, b / 10 + 4);
    if (Random::Range(0, 4) != 2 && !extraZooAnimals) count = 0;
    offer(9, count, doubled(extraZooAnimals, GetPrize(9)));
  }
  // Commuters and business travellers are offered whatever their fare.
  if (K <= 8) {
    int count = Random::Range(b / 2 + 10, b / 2 + 20);
    if (Random::Range(0, 3) != 1) count = 0;
    const int fare = GetPrize(10);
    if (count >= 1) passengers.push_back({10, fare, count});
  }
  if (U < 5 && !prison) {
    int count = Random::Range(b / 2 + 15 - U, b / 2 + 40 - U);
    if (Random::Range(0, 3) != 1) count = 0;
    const int fare = GetPrize(11);
    if (count >= 1) passengers.push_back({11, fare, count});
  }
  if (K > 5) {
    int count = Random::Range(b / 2 + 10, b / 2 + 20 + 2 * K);
    if (Random::Range(0, 3) != 1 && !extraMercanaryTransp) count = 0;
    offer(12, count, doubled(extraMercanaryTransp, GetPrize(12)));
  }
  if (K <= 8 && !prison) {
    int count = 1;
    if (Random::Range(0, 3) != 1) count = 0;
    offer(13, count, GetPrize(13));
  }
  if (K <= 10 && prison) offer(14, Random::Range(b / 2 + 5, b / 2 + 30), GetPrize(14));
}

// ---- list texts ----------------------------------------------------------------------------------

std::string MapPlanet::CreatePassengerList() const {
  Global* g = Global::inst.Get();
  const bool german = Language() != 0;
  std::string out;
  for (const Passengers& p : passengers) {
    if (p.count <= 9) out += "0";
    out += std::to_string(p.count) + " ";
    if (g && static_cast<size_t>(p.id) < g->passengerTypes.size()) {
      const PassengerType& t = g->passengerTypes[static_cast<size_t>(p.id)];
      out += german ? t.nameGerman : t.nameEnglish;
    }
    out += "\n";
  }
  return out;
}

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
  if (g->money < kBeamPrice) {
    dialog->Set("Info", Txt("notEnoughMoney"));
    return;
  }
  vx::Ref<MapPlanet> self = this;
  dialog->Set(Txt("beam_headline"), Txt("beam") + std::to_string(kBeamPrice), [self] {
    if (MapPlanet* p = self.Get()) p->BeamIsConfirmed();
  });
}

void MapPlanet::BeamIsConfirmed() {
  Global* g = Global::inst.Get();
  if (!g) return;
  g->SetMoney(-kBeamPrice);
  g->isBeamed = true;
  g->beamPlanet = id;
  ControlRoomMainUI::LoadThroughOverlay("ControlRoom");
}

}  // namespace game
