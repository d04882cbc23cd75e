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
#include "game/shell/ContentWindow.h"
#include "game/controlroom/Controlroom.h"
#include "game/shell/InfoConfirm.h"
#include "game/frontend/LoadScene.h"
#include "game/rules/SpecialEvents.h"
#include "game/rules/TripSettlement.h"
#include "game/shell/GameText.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/MapStreet.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/state/Global.h"

namespace game {
namespace {


// Settles a finished trip, shows the control room's overview and starts the next route.
// InitStartText draws and applies the special events first, because ApplyEvent collects the costs,
// rent and penalty that the settlement then sums and BookSettlement writes to the ledger.
// OverviewText redraws the figures, decides whether the start button works and checks for low
// cash. The button leads through StartTour, which asks about an empty bus, to StartScene, which
// finds the street and loads its route.
bool Carries(const Global& g, size_t type) {
  if (type >= g.passengerTypes.size()) return false;
  // Passengers are matched by the address of their catalogue record, not by content, so the trip's
  // items must point into this same passengerTypes vector.
  const PassengerType* record = &g.passengerTypes[type];
  const auto& items = g.currentTrip.passengers.items;
  return std::find(items.begin(), items.end(), record) != items.end();
}

// A float as a decimal number without trailing zeros (300, 62.5).
std::string Decimal(float v) {
  char buf[32];
  // Seven significant digits; from ten million on, %g switches to exponent form.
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
  // The hook is static and can outlive this component, so it holds a Ref and looks the component
  // up at each call instead of capturing this. OnDestroy takes the hook away again.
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

// The opening markup must leave a <b> open, since the line closes it after the colon. With an
// amount of 500 the bold label is followed by a plain "$ 500", and close then ends the colour.
std::string ControlRoomMainUI::Line(const std::string& open, const std::string& id, int value,
                                    const std::string& close) const {
  return open + Txt(id) + ":</b> $ " + std::to_string(value) + close;
}

// ---- settlement --------------------------------------------------------------------------------

void ControlRoomMainUI::InitStartText() {
  Global* g = Global::inst.Get();
  if (!g) return;
  std::string text;
  // Only an armed trip that was driven to its end is settled. A new game, a beamed arrival or a
  // room entered with nothing to settle gets a greeting, and no money is booked.
  if (g->newStart || !g->setAfterTripValues || g->isBeamed) {
    text += Txt(g->isBeamed ? "beamWelcome" : "gameStart");
    text += "\n";
  } else {
    // Must run before SettleTrip: it fills specialEventCost, rentCost_ and penality_, and it reads
    // the surcharge that is reset further down. It also disarms the settlement, so a second call
    // shows the greeting.
    const std::string events = SpecialEvents();
    text += "\n";
    text += events;
    text += "_____________________________";
    const Trip& trip = g->currentTrip;
    const rules::Settlement st = rules::SettleTrip({trip.ticketRevenue, trip.taxes, trip.surcharge,
                                                    g->specialEventCost, rentCost_, penality_, g->GetCreditCosts()});
    revenue_ = st.revenue;
    creditCosts_ = st.creditCosts;
    // Booked while specialEventCost still holds this trip's sum; after the reset below, the fines
    // could no longer be worked out from it.
    BookSettlement(st);
    text += "\n\n";
    text += Line("<color=lime><b>", "ticketRevenue", trip.ticketRevenue, "</color>") + "\n";
    text += Line("<color=red><b>", "taxesFees", trip.taxes, "</color>") + "\n";
    text += Line("<color=red><b>", "spezialEvents", g->specialEventCost, "</color>") + "\n";
    using Express = rules::Settlement::ExpressLine;
    if (st.expressLine == Express::penalty)
      text += Line("<color=red><b>", "expressPenality", st.expressAmount, "</color>");
    else if (st.expressLine == Express::surcharge)
      text += Line("<color=lime><b>", "expressSurcharge", st.expressAmount, "</color>");
    text += "\n";
    text += Line("<color=red><b>", "creditCost", creditCosts_, "</color>") + "\n";
    // From here on the field holds the trip's final result instead of the revenue stored above,
    // and the closing line prints it in green or red by st.profit.
    revenue_ = st.result;
    text += st.profit ? Line("<size=50><color=lime><b>", "revenueTrip", revenue_, "</color></size>")
                      : Line("<size=50><color=red><b>", "revenueTrip", revenue_, "</color></size>");
    // Both amounts are settled now. Left standing, they would count again in the next settlement.
    // The save below comes after this reset.
    g->specialEventCost = 0;
    g->currentTrip.surcharge = 0;
  }
  SetText(planetText, std::move(text));
  OverviewText();
  g->SaveCurrentGame();
  if (PlayCloudDataManager* cloud = PlayCloudDataManager::instance.Get()) cloud->SetPlayGamesService();
}

void ControlRoomMainUI::BookSettlement(const rules::Settlement& st) {
  Global* g = Global::inst.Get();
  if (!g) return;
  const Trip& trip = g->currentTrip;
  // The same parts SettleTrip summed, line by line: the ledger's lines add up to the result.
  std::vector<Global::SettlementLine> lines;
  // Ledger lines are signed: income goes in as it is, costs are negated. The window's text above
  // prints the same costs without a minus.
  lines.push_back({LedgerKind::fares, "ticketRevenue", trip.ticketRevenue});
  lines.push_back({LedgerKind::taxes, "taxesFees", -trip.taxes});
  int named = 0;
  for (const auto& [textId, value] : costEvents_) {
    lines.push_back({LedgerKind::specialEvent, textId, -value});
    named += value;
  }
  // What the special-event cost holds beyond the named events: the fines of the route.
  const int fines = g->specialEventCost - named;
  if (fines != 0) lines.push_back({LedgerKind::fines, "ledger_fines", -fines});
  // The bonus carries its own sign, so it is booked unchanged and the sign picks the label.
  if (st.bonus != 0)
    lines.push_back({LedgerKind::express, st.bonus > 0 ? "expressSurcharge" : "expressPenality", st.bonus});
  if (rentCost_ != 0) lines.push_back({LedgerKind::rent, "rentedBusEvent", -rentCost_});
  if (st.creditCosts != 0) lines.push_back({LedgerKind::creditCosts, "creditCost", -st.creditCosts});
  g->BookSettlement(lines);
  // Takes the same fines as the ledger line, and the punctuality that SpecialEvents left in
  // lateTrip_.
  g->careerStats.SettleTrip(g->trips, st.result, !lateTrip_, trip.distance, fines);
  // Emptied so that the next settlement does not book these events again or subtract them from its
  // fines.
  costEvents_.clear();
}

void ControlRoomMainUI::SetMoney(int money) {
  if (Global* g = Global::inst.Get()) g->SetMoney(money);
}

void ControlRoomMainUI::CheckMoneyState() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = confirmWindow_.Get();
  if (!g || !dialog || g->money >= kLowCash || lowCashAsked_) return;
  // OverviewText calls this check on every redraw, and the save hook redraws too. The flag keeps
  // those calls from putting the question up again.
  lowCashAsked_ = true;
  vx::Ref<ControlRoomMainUI> self = this;
  dialog->Set(Txt("UI_confirm"), Txt("lowCash"), [self] {
    if (ControlRoomMainUI* ui = self.Get()) ui->SetGameOver();
  });
}

void ControlRoomMainUI::SetGameOver() {
  // The reason is stored as finished text in the current language before the scene changes.
  if (Global* g = Global::inst.Get()) g->gameOverReason = Txt("gameOverReason_3");
  vx::SceneManager::LoadScene("GameOver");
}

// ---- special events ------------------------------------------------------------------------------

std::string ControlRoomMainUI::ApplyEvent(const rules::TripEvent& e) {
  using Kind = rules::TripEvent::Kind;
  Global* g = Global::inst.Get();
  switch (e.kind) {
    case Kind::satisfaction:
      if (g) g->SetSatisfaction(static_cast<float>(e.value));
      break;
    case Kind::cost:
      // The total goes into the settlement and the named entry into the ledger. Changing one
      // without the other would shift the difference into the fines.
      if (g) g->specialEventCost += e.value;
      costEvents_.emplace_back(e.textId, e.value);
      break;
    case Kind::rent:
      // Rent stays out of specialEventCost: it has its own place in SettleTrip and its own ledger
      // line, so adding it there as well would charge it twice.
      rentCost_ += e.value;
      break;
    case Kind::busDamage:
      // Damage is drawn as a positive number and applied as a loss: 5 becomes a change of -5.
      if (g) g->SetBusstate(static_cast<float>(-e.value));
      break;
    case Kind::expressPenalty:
      penality_ += e.value;
      return "<color=" + e.colour + ">" + Txt(e.textId) + std::to_string(e.value) + " </color>\n";
    case Kind::reminder:
      // A reminder changes nothing and shows no number.
      return "<color=" + e.colour + ">" + Txt(e.textId) + "</color>\n";
  }
  return "<color=" + e.colour + ">" + Txt(e.textId) + std::to_string(e.value) + "</color>\n";
}

// The maximum comes before the minimum here, while DrawEvent takes the minimum first. The same
// holds for the cost and damage versions below, so keep the swap when passing the arguments on.
std::string ControlRoomMainUI::SetPassengerSatisfaction(const std::string& textId, int satMax, int satMin,
                                                        const std::string& textColor) {
  vx::Random rng;
  return ApplyEvent(rules::DrawEvent(rules::TripEvent::Kind::satisfaction, textId, satMin, satMax, textColor, rng));
}

std::string ControlRoomMainUI::SetCostEvent(const std::string& textId, int moneyMax, int moneyMin,
                                            const std::string& textColor) {
  using Kind = rules::TripEvent::Kind;
  vx::Random rng;
  // The text id alone decides whether the amount is booked as rent or as a special-event cost.
  const Kind kind = textId == "rentedBusEvent" ? Kind::rent : Kind::cost;
  return ApplyEvent(rules::DrawEvent(kind, textId, moneyMin, moneyMax, textColor, rng));
}

std::string ControlRoomMainUI::SetBusDamage(const std::string& textId, int damMax, int damMin,
                                            const std::string& textColor) {
  vx::Random rng;
  return ApplyEvent(rules::DrawEvent(rules::TripEvent::Kind::busDamage, textId, damMin, damMax, textColor, rng));
}

std::string ControlRoomMainUI::SpecialEvents() {
  Global* g = Global::inst.Get();
  if (!g) return {};
  const Trip& trip = g->currentTrip;
  // The rules get a plain copy of the game state, so the draw itself changes nothing in Global;
  // the changes follow from its result.
  rules::TripEventInput in;
  in.surcharge = trip.surcharge;
  in.normalTravelTime = trip.normalTravelTime;
  in.expressTravelTime = trip.expressTravelTime;
  in.tripTime = g->uiTripData.tripTime;
  in.badDrivingStyle = g->satisfactionBadDrivingStyle;
  in.rentPremiumBus1 = g->rentPremiumBus1;
  in.rentPremiumBus2 = g->rentPremiumBus2;
  in.rentBasePrice = g->rentBasePrice;
  in.busId = g->bus.id;
  in.busState = g->bus.state;
  in.busTank = g->bus.tank;
  for (size_t t = 0; t < in.carries.size(); ++t) in.carries[t] = Carries(*g, t);
  Controlroom* room = vx::FindObjectOfType<Controlroom>(true);
  // Without a room or a location, atLocation and the planet's values keep their defaults.
  if (MapPlanet* here = room ? room->location.Get() : nullptr) {
    in.atLocation = true;
    in.planetType = here->planetType;
    in.conflict = here->conflict;
  }
  vx::Random rng;
  const rules::TripEvents drawn = rules::DrawSpecialEvents(in, rng);
  // The flags are cleared only after the draw has read them through the input, so the trip that
  // ends the rental is still drawn as a rental trip.
  if (drawn.rentalEnded) {
    g->rentPremiumBus1 = false;
    g->rentPremiumBus2 = false;
  }
  // Applied in line order: each satisfaction and condition change is clamped on its own.
  std::string text;
  // Reset for each trip, so an earlier delay does not count against this one.
  lateTrip_ = false;
  for (const rules::TripEvent& e : drawn.events) {
    if (e.textId == "delayed") lateTrip_ = true;  // the punctuality rule's own verdict
    text += ApplyEvent(e);
  }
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
    // Bus 2 decides the colour if both rental flags are set.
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
  // The shown percentage is cut to a whole number, while the warning tests the exact value: 9.8
  // appears as an orange 9%.
  const int c = static_cast<int>(g->bus.state);
  SetText(busText, g->bus.state < 10 ? "<color=orange>" + std::to_string(c) + "%</color>" : std::to_string(c) + "%");
  SetText(passengerText, std::to_string(g->currentTrip.persons) + " / " + std::to_string(g->GetCurrentSeats()));
  MapPlanet* target = room ? room->target.Get() : nullptr;
  SetText(targetText, target ? target->name : std::string("<color=orange>-</color>"));
  vx::Log::Debug("Bus type: ", g->busType);
  // A negative id turns into a huge index here, fails the range test and yields a capacity of 0.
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
  // A destination is needed in every case, but a rental skips the fuel and condition checks. An
  // own bus with 200 of 300 litres has a ratio of 0.67 and may start at a condition of 10 or more;
  // with 120 litres the ratio is 0.4 and the button stays off.
  if (vx::Button* b = startButton.Get())
    b->SetInteractable(target != nullptr && (rental || (ratio > 0.5f && g->bus.state >= 10)));
  CheckMoneyState();
}

void ControlRoomMainUI::StartTour() {
  Global* g = Global::inst.Get();
  if (!g) return;
  // With passengers aboard the trip starts at once. An empty bus needs a confirmation, and without
  // a dialog nothing happens.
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
  // The loop does not stop at a match, so if several streets join the two planets, the last one
  // found is driven.
  if (!street && from && to)
    for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true))
      if (s->Connects(from->id, to->id)) street = s;
  if (!street) {
    vx::Log::Warning("StartScene: no route to drive");
    return;
  }
  // Counted only once a street is certain, so an attempt without a route leaves the record
  // unchanged. A routeType of 2 then loads "Route_2".
  if (Global* g = Global::inst.Get()) g->careerStats.StartTrip(street->routeType);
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
  // The destination goes together with the rental. The redraw comes last so that it hides the
  // rental panel and switches the start button off.
  if (Controlroom* room = controlroom.Get()) room->target.Reset();
  OverviewText();
}

}  // namespace game
