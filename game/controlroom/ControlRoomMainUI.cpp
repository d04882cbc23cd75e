// ControlRoomMainUI: the settlement works on whole money units, truncating toward zero with the
// division first; the event draws are made in a fixed order so a seeded game replays the same.
//
// Sections: set-up · settlement · special events · overview and trip start.
#include "game/controlroom/ControlRoomMainUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/controlroom/ContentWindow.h"
#include "game/controlroom/Controlroom.h"
#include "game/controlroom/InfoConfirm.h"
#include "game/frontend/LoadScene.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/MapStreet.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/state/Global.h"

namespace game {
namespace {

const std::string kNoText;

bool Carries(const Global& g, size_t type) {
  if (type >= g.passengerTypes.size()) return false;
  const PassengerType* record = &g.passengerTypes[type];
  const auto& items = g.currentTrip.passengers.items;
  return std::find(items.begin(), items.end(), record) != items.end();
}

// A float as a decimal number without trailing zeros (300, 62.5).
std::string Decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void SetText(const vx::Ref<vx::Text>& ref, std::string s) {
  if (vx::Text* t = ref.Get()) t->SetText(std::move(s));
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------------

void ControlRoomMainUI::Start() {
  confirmWindow_ = vx::FindObjectOfType<InfoConfirm>(true);
  // The settlement is armed by the end of a route only: arming it here as well settled the last
  // trip a second time whenever the room was entered again without driving.
  if (vx::Button* b = startButton.Get()) b->onClick.AddListener([this] { StartTour(); });
  ScrollContentToTop();
  vx::Ref<ControlRoomMainUI> self = this;
  Global::afterSave = [self] {
    if (ControlRoomMainUI* ui = self.Get()) ui->OverviewText();
  };
}

void ControlRoomMainUI::OnEnable() { ScrollContentToTop(); }

void ControlRoomMainUI::OnDestroy() { Global::afterSave = nullptr; }

void ControlRoomMainUI::ScrollContentToTop() {
  if (auto* cw = vx::FindObjectOfType<ContentWindow>(true)) cw->ScrollToTop();
}

const std::string& ControlRoomMainUI::Txt(const std::string& id) const {
  TextManager* tm = TextManager::instance.Get();
  return tm ? tm->GetText(id) : kNoText;
}

std::string ControlRoomMainUI::Line(const std::string& open, const std::string& id, int value,
                                    const std::string& close) const {
  return open + Txt(id) + ":</b> $ " + std::to_string(value) + close;
}

// ---- settlement --------------------------------------------------------------------------------

void ControlRoomMainUI::InitStartText() {
  Global* g = Global::inst.Get();
  if (!g) return;
  std::string text;
  if (g->newStart || !g->setAfterTripValues || g->isBeamed) {
    text += Txt(g->isBeamed ? "beamWelcome" : "gameStart");
    text += "\n";
  } else {
    const std::string events = SpecialEvents();
    text += "\n";
    text += events;
    text += "_____________________________";
    const Trip& trip = g->currentTrip;
    const int bonus = penality_ >= 1 ? -penality_ : std::max(trip.surcharge, 0);
    revenue_ = bonus + trip.ticketRevenue - trip.taxes - g->specialEventCost - rentCost_;
    creditCosts_ = std::max(0, g->GetCreditCosts() * (revenue_ / 100));
    SetMoney(revenue_ - creditCosts_);
    text += "\n\n";
    text += Line("<color=lime><b>", "ticketRevenue", trip.ticketRevenue, "</color>") + "\n";
    text += Line("<color=red><b>", "taxesFees", trip.taxes, "</color>") + "\n";
    text += Line("<color=red><b>", "spezialEvents", g->specialEventCost, "</color>") + "\n";
    if (penality_ > 0) text += Line("<color=red><b>", "expressPenality", penality_, "</color>");
    else if (trip.surcharge > 0) text += Line("<color=lime><b>", "expressSurcharge", trip.surcharge, "</color>");
    text += "\n";
    text += Line("<color=red><b>", "creditCost", creditCosts_, "</color>") + "\n";
    revenue_ -= creditCosts_;
    text += revenue_ >= 1 ? Line("<size=50><color=lime><b>", "revenueTrip", revenue_, "</color></size>")
                          : Line("<size=50><color=red><b>", "revenueTrip", revenue_, "</color></size>");
    g->specialEventCost = 0;
    g->currentTrip.surcharge = 0;
  }
  SetText(planetText, std::move(text));
  OverviewText();
  g->SaveCurrentGame();
  if (PlayCloudDataManager* cloud = PlayCloudDataManager::instance.Get()) cloud->SetPlayGamesService();
}

void ControlRoomMainUI::SetMoney(int money) {
  if (Global* g = Global::inst.Get()) g->SetMoney(money);
}

void ControlRoomMainUI::CheckMoneyState() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = confirmWindow_.Get();
  if (!g || !dialog || g->money >= kLowCash || lowCashAsked_) return;
  lowCashAsked_ = true;
  vx::Ref<ControlRoomMainUI> self = this;
  dialog->Set(Txt("UI_confirm"), Txt("lowCash"), [self] {
    if (ControlRoomMainUI* ui = self.Get()) ui->SetGameOver();
  });
}

void ControlRoomMainUI::SetGameOver() {
  if (Global* g = Global::inst.Get()) g->gameOverReason = Txt("gameOverReason_3");
  vx::SceneManager::LoadScene("GameOver");
}

// ---- special events ------------------------------------------------------------------------------

std::string ControlRoomMainUI::SetPassengerSatisfaction(const std::string& textId, int satMax, int satMin,
                                                        const std::string& textColor) {
  const int value = vx::Random::Range(satMin, satMax);
  if (Global* g = Global::inst.Get()) g->SetSatisfaction(static_cast<float>(value));
  return "<color=" + textColor + ">" + Txt(textId) + std::to_string(value) + "</color>\n";
}

std::string ControlRoomMainUI::SetCostEvent(const std::string& textId, int moneyMax, int moneyMin,
                                            const std::string& textColor) {
  const int value = vx::Random::Range(moneyMin, moneyMax);
  if (textId == "rentedBusEvent") rentCost_ += value;
  else if (Global* g = Global::inst.Get()) g->specialEventCost += value;
  return "<color=" + textColor + ">" + Txt(textId) + std::to_string(value) + "</color>\n";
}

std::string ControlRoomMainUI::SetBusDamage(const std::string& textId, int damMax, int damMin,
                                            const std::string& textColor) {
  const int value = vx::Random::Range(damMin, damMax);
  if (Global* g = Global::inst.Get()) g->SetBusstate(static_cast<float>(-value));
  return "<color=" + textColor + ">" + Txt(textId) + std::to_string(value) + "</color>\n";
}

std::string ControlRoomMainUI::SpecialEvents() {
  Global* g = Global::inst.Get();
  if (!g) return {};
  using vx::Random;
  // The event operations draw (min, max); these read as the draws (a, b) they make.
  const auto sat = [this](const char* id, int a, int b, const char* c) { return SetPassengerSatisfaction(id, b, a, c); };
  const auto cost = [this](const char* id, int a, int b, const char* c) { return SetCostEvent(id, b, a, c); };
  std::string text;
  const Trip& trip = g->currentTrip;

  // 1. punctuality
  const int allowed = trip.surcharge >= 1 ? trip.expressTravelTime : trip.normalTravelTime;
  if (g->uiTripData.tripTime > allowed) {
    text += sat("delayed", -10, -5, "yellow");
    if (trip.surcharge > 0) {
      text += "<color=red>" + Txt("expressPenalety") + std::to_string(2 * trip.surcharge) + " </color>\n";
      penality_ += 2 * trip.surcharge;
    }
  } else {
    text += sat("onTime", 5, 2, "lime");
  }
  // 2. driving style
  if (g->satisfactionBadDrivingStyle > 2) {
    const int n = static_cast<int>(g->satisfactionBadDrivingStyle);
    text += sat("badDrivingStyle", -n, -n, "red");
  }
  // 3. rental bus or the own bus's state
  if (g->rentPremiumBus1 || g->rentPremiumBus2) {
    const int price = g->rentPremiumBus2 ? 2 * g->rentBasePrice : g->rentBasePrice;
    g->rentPremiumBus1 = false;
    g->rentPremiumBus2 = false;
    text += cost("rentedBusEvent", price, price, "yellow");
  } else {
    if (g->bus.state == 0) text += cost("badlyDamaged", 8000, 8000, "red");
    if (g->bus.tank == 0) text += cost("outOfFuel", 6000, 6000, "red");
  }
  // 4. reminders
  if (g->bus.state < 25) text += "<color=red>" + Txt("fixBus") + "</color>\n";
  if (g->bus.tank < 30) text += "<color=yellow>" + Txt("refuel") + "</color>\n";
  // 5.-7. passenger events
  if (Carries(*g, 0) && Carries(*g, 3) && Random::Range(0, 4) == 2) text += sat("oldPeopleComplaints", -8, -4, "yellow");
  if (Carries(*g, 1) || Carries(*g, 2)) {
    if (Random::Range(0, 3) == 2) text += sat("drunkPassengers", -10, -8, "yellow");
    else if (Random::Range(0, 3) == 1) text += cost("damageDrunkPassengers", 800, 500, "red");
    else if (Random::Range(0, 5) == 4) text += cost("damagePassengersDrunkPassengers", 1700, 800, "red");
  }
  if (Carries(*g, 7) || Carries(*g, 8)) {
    if (Random::Range(0, 3) == 2) text += cost("travelFundStolen", 1500, 800, "red");
    else if (Random::Range(0, 4) == 3) text += cost("busHijaked", 3500, 1500, "red");
    else if (Random::Range(0, 3) == 2) text += cost("suitcasesStolen", 800, 300, "red");
  }
  // 8.-10. the planet arrived at
  Controlroom* room = vx::FindObjectOfType<Controlroom>(true);
  MapPlanet* here = room ? room->location.Get() : nullptr;
  if (here && here->planetType == 6 && Random::Range(0, 3) == 2) text += cost("iceberg", 3000, 2000, "red");
  if (here && here->planetType == 0) {
    if (Random::Range(0, 4) == 3) {
      const int camel = 300 * g->bus.id + 300;
      text += cost("camel", camel, camel, "red");
    } else if (Random::Range(0, 3) == 1) {
      text += sat("sandstorm", -10, -5, "yellow");
    }
  }
  if (here && here->conflict > 5 && Carries(*g, 12) && Random::Range(0, 3) == 1)
    text += SetBusDamage("warDamage", 10, 50, "red");
  // 11. prisoners
  if (Carries(*g, 14) && Random::Range(0, 4) == 2) text += cost("prisoners", 7000, 4000, "red");
  g->setAfterTripValues = false;
  return text;
}

// ---- overview and trip start ---------------------------------------------------------------------

void ControlRoomMainUI::OverviewText() {
  Global* g = Global::inst.Get();
  if (!g) return;
  Controlroom* room = controlroom.Get();
  const bool rental = g->rentPremiumBus1 || g->rentPremiumBus2;
  if (vx::GameObject* panel = rentedBusPanel.Get()) panel->SetActive(rental);
  if (rental) {
    if (vx::Image* img = rentedBusImage.Get()) img->color = g->rentPremiumBus2 ? busSprite2 : busSprite1;
    SetText(rentedBusText, Txt("rentedBusPanel"));
  }
  SetText(tripsText, Txt("trips") + std::to_string(g->trips));
  SetText(visitedPlanetsText, Txt("visitedPlanets") + std::to_string(g->GetVisitedPlanetsCount()));
  MapPlanet* location = room ? room->location.Get() : nullptr;
  SetText(locationText, location ? location->name : std::string());
  SetText(moneyText, std::to_string(g->money));
  if (vx::Text* t = moneyText.Get()) t->color = g->money < 0 ? debtColor : cashColor;
  SetText(satisfactionText, std::to_string(static_cast<int>(g->satisfaction)) + "%");
  const int c = static_cast<int>(g->bus.state);
  SetText(busText, g->bus.state < 10 ? "<color=orange>" + std::to_string(c) + "%</color>" : std::to_string(c) + "%");
  SetText(passengerText, std::to_string(g->currentTrip.persons) + " / " + std::to_string(g->GetCurrentSeats()));
  MapPlanet* target = room ? room->target.Get() : nullptr;
  SetText(targetText, target ? target->name : std::string("<color=orange>-</color>"));
  vx::Log::Debug("Bus type: ", g->busType);
  const auto busIndex = static_cast<size_t>(g->bus.id);
  const float capacity = busIndex < g->busTypes.size() ? g->busTypes[busIndex].tank : 0.0f;
  // A catalogue entry without a tank counts as empty rather than dividing by zero.
  const float ratio = capacity > 0 ? g->bus.tank / capacity : 0.0f;
  const std::string fuel =
      std::to_string(static_cast<int>(g->bus.tank)) + " / " + Decimal(capacity) + " l";
  SetText(fuelText, ratio < 0.5f ? "<color=orange>" + fuel + "</color>" : fuel);
  if (vx::Image* img = locationImage.Get(); img && room && location) {
    const auto type = static_cast<size_t>(location->planetType);
    if (type < room->planetImages.size()) room->planetImages[type].ApplyTo(*img);
  }
  if (vx::Button* b = startButton.Get())
    b->SetInteractable(target != nullptr && (rental || (ratio > 0.5f && g->bus.state >= 10)));
  CheckMoneyState();
}

void ControlRoomMainUI::StartTour() {
  Global* g = Global::inst.Get();
  if (!g) return;
  if (g->currentTrip.persons != 0) {
    StartScene();
    return;
  }
  if (InfoConfirm* dialog = confirmWindow_.Get()) {
    vx::Ref<ControlRoomMainUI> self = this;
    dialog->Set(Txt("UI_confirm"), Txt("busIsEmpty"), [self] {
      if (ControlRoomMainUI* ui = self.Get()) ui->StartScene();
    });
  }
}

void ControlRoomMainUI::StartScene() {
  Controlroom* room = controlroom.Get();
  MapStreet* street = room ? room->currentMapStreet.Get() : nullptr;
  // Closing the planet panel clears the chosen route but keeps the destination, so the start
  // button can be pressed without a route: take the street that joins the two planets.
  MapPlanet* from = room ? room->location.Get() : nullptr;
  MapPlanet* to = room ? room->target.Get() : nullptr;
  if (!street && from && to)
    for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true))
      if (s->Connects(from->id, to->id)) street = s;
  if (!street) {
    vx::Log::Warning("StartScene: no route to drive");
    return;
  }
  LoadThroughOverlay("Route_" + std::to_string(street->routeType));
}

void ControlRoomMainUI::LoadThroughOverlay(const std::string& scene) {
  // The overlay under the object tagged "UI"; without its template the scene loads directly.
  LoadScene::ShowOverlay(scene);
}

void ControlRoomMainUI::ClearRentBus() {
  if (Global* g = Global::inst.Get()) {
    g->rentPremiumBus1 = false;
    g->rentPremiumBus2 = false;
  }
  if (Controlroom* room = controlroom.Get()) room->target.Reset();
  OverviewText();
}

}  // namespace game
