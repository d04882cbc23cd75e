// PassengerWindow: ticks switched from code report at once, so RecalculateTrip runs re-entrantly
// inside an outer one; the rows that cause that (VIP, express) end the outer walk, and the outer
// call finishes with the final ticks, so the trip it writes is consistent.
#include "game/starmap/PassengerWindow.h"

#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/ContentWindow.h"
#include "game/rules/TripPricing.h"
#include "game/shell/Costpanel.h"
#include "game/shell/GameText.h"
#include "game/shell/Retire.h"
#include "game/rules/NewsEffects.h"
#include "game/starmap/FareExplain.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/PassengerPanel.h"
#include "game/starmap/RoomLink.h"
#include "game/state/Global.h"

namespace game {

// Turns the destination's passenger offers into rows with ticks and prices the ticked ones as a
// trip. ChangeDestination rebuilds the rows through Init, zeroes the totals and calls
// RecalculateTrip; afterwards every tick change that a PassengerPanel accepts calls
// RecalculateTrip again. That call counts the revenue first, because the tax cost builds on it,
// then updates the cost rows and writes g->currentTrip. The totals, freeSeats and surcharge are
// members shared by these steps, and a nested call may overwrite them before the outer one sets
// them for good.
std::function<void(bool open)> PassengerWindow::rentalOffer;

namespace {

void MoveBy(vx::GameObject* go, float dy) {
  if (auto* rt = vx::RectTransform::Of(go)) rt->anchoredPosition.y += dy;
}

}  // namespace

void PassengerWindow::Start() { SetLanguage(); }

// The hint is decided only here, on opening; a missing control room counts as no destination.
void PassengerWindow::OnEnable() {
  if (auto* cw = GetComponentInChildren<ContentWindow>(true)) cw->ScrollToTop();
  const auto room = RoomLink::Of(controlroom);
  if (vx::GameObject* hint = noDestinationHint.Get()) hint->SetActive(!room || !room->target.Get());
}

void PassengerWindow::OnDisable() {
  // The hook stays empty until another window plugs in, and calling an empty std::function throws.
  if (rentalOffer) rentalOffer(false);
}

// Only hides the other language's objects, so those of the chosen language must already be active.
void PassengerWindow::SetLanguage() {
  for (auto& o : Language() == 0 ? german : english)
    if (vx::GameObject* go = o.Get()) go->SetActive(false);
}

// Without a destination the rule is still asked, with distance 0; only a missing game state gives
// a plain 0.
int PassengerWindow::FuelCost() const {
  Global* g = Global::inst.Get();
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  if (!g) return 0;
  return rules::FuelCost(target ? target->currentDistance : 0, g->GetCurrentFuelCost(), g->rentPremiumBus1,
                         g->rentPremiumBus2, g->rentBasePrice);
}

// Returns null when the prefab cannot be made or carries no Costpanel, which is why callers check
// the stored Ref before using it.
Costpanel* PassengerWindow::MakeCostRow(const char* name, float offset) {
  vx::GameObject* parent = rowParent.Get() ? rowParent.Get() : gameObject();
  vx::GameObject* go = vx::Instantiate(costRowTemplate, {}, {}, parent);
  if (!go) return nullptr;
  go->SetName(name);
  MoveBy(go, offset);
  return go->GetComponent<Costpanel>();
}

// Retires the rows found in the whole scene, not just those in passengerPanels. ResetValues comes
// last because it also writes 0 into the cost rows that Init has just made.
void PassengerWindow::Rebuild() {
  for (PassengerPanel* row : vx::FindObjectsOfType<PassengerPanel>(true)) Retire(row->gameObject());
  for (Costpanel* row : vx::FindObjectsOfType<Costpanel>(true)) Retire(row->gameObject());
  Init();
  ResetValues();
}

void PassengerWindow::ChangeDestination() {
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  // Tapping the chosen destination again changes nothing, so its ticks survive. The initial -1
  // matches no planet id, so the first destination always builds its rows.
  if (!target || target->id == lastPlanet) return;
  Rebuild();
  RecalculateTrip();
}

void PassengerWindow::Init() {
  Global* g = Global::inst.Get();
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  if (!g || !target) return;
  lastPlanet = target->id;
  ticketRevenue = 0;
  passengerPanels.clear();
  SetTravelTime();
  vx::GameObject* parent = rowParent.Get() ? rowParent.Get() : gameObject();
  const bool inEnglish = Language() == 0;
  // Counts the rows actually built. It moves on only after a row is stored, so a skipped offer
  // leaves no gap and k equals the next position in passengerPanels.
  float k = 0;
  for (const Passengers& offer : target->passengers) {
    vx::GameObject* go = vx::Instantiate(passengerRowTemplate, {}, {}, parent);
    if (!go) break;
    go->SetName("PassengerPanel" + std::to_string(static_cast<int>(k)));
    // Offsets run downwards from the prefab's own position: the first row moves by -60, the third
    // by -60 - 2 * 92 = -244.
    MoveBy(go, -kRowTop - kRowStep * k);
    auto* row = go->GetComponent<PassengerPanel>();
    if (!row) continue;
    row->window = this;
    std::string name;
    if (static_cast<size_t>(offer.id) < g->passengerTypes.size()) {
      const PassengerType& t = g->passengerTypes[static_cast<size_t>(offer.id)];
      name = inEnglish ? t.nameEnglish : t.nameGerman;
    }
    if (offer.id == kExpress) name += Txt("attentionExpress");
    row->Set(offer.id, offer.count, name, offer.prize);
    // The explanation appears only while it belongs to the fare asked; otherwise the text is
    // emptied.
    row->SetWhy(offer.why.fare == offer.prize ? FareExplain::Fare(offer.why) : std::string());
    passengerPanels.push_back(row);
    k += 1;
  }
  // The four cost rows follow the offers. With 4 offers they sit at -428, -520, -612 and -704, and
  // the content height becomes 60 + 92 * 8 = 796.
  const float n = k;
  ticketRevenue = GetTicketRevenue();
  ticketRevenuePanel = MakeCostRow("ticketRevenuePanel", -kRowTop - kRowStep * n);
  // The German label of this row stays the template's; its amount comes with ResetValues.
  if (inEnglish)
    if (Costpanel* c = ticketRevenuePanel.Get()) c->Set(Txt("ticketRevenue"), ticketRevenue);
  fuelCost = FuelCost();
  costFuelPanel = MakeCostRow("costFuelPanel", -kRowTop - kRowStep * (n + 1));
  if (Costpanel* c = costFuelPanel.Get()) c->Set(Txt("fuelCost"), -fuelCost);
  // Needs ticketRevenue from above, as the tax is worked out from that member.
  taxCost = GetTaxCost();
  costTaxPanel = MakeCostRow("costTaxPanel", -kRowTop - kRowStep * (n + 2));
  if (Costpanel* c = costTaxPanel.Get()) c->Set(Txt("taxesFees"), -taxCost);
  // Runs after Set, because it replaces the label Set has just been given with the longer one.
  ExplainTax();
  income = ticketRevenue - fuelCost - taxCost;
  incomePanel = MakeCostRow("incomePanel", -kRowTop - kRowStep * (n + 3));
  if (Costpanel* c = incomePanel.Get()) c->Set(Txt("income"), income);
  if (vx::GameObject* p = rowParent.Get())
    if (auto* rt = vx::RectTransform::Of(p)) rt->SetHeight(kRowTop + kRowStep * (n + 4));
}

// A vanished row still yields an empty entry, so positions here match passengerPanels;
// GetTicketRevenue relies on that when it switches rows off by index.
std::vector<rules::BookingRow> PassengerWindow::BookingRows() const {
  std::vector<rules::BookingRow> rows;
  rows.reserve(passengerPanels.size());
  for (const auto& ref : passengerPanels) {
    const PassengerPanel* row = ref.Get();
    const vx::Toggle* tick = row ? row->toggle.Get() : nullptr;
    if (row) rows.push_back({row->id, row->count, row->price, tick && tick->isOn()});
    else rows.push_back({});
  }
  return rows;
}

// More than a getter: it can untick rows, sets surcharge and freeSeats, updates the seats text and
// may open the rental offer.
int PassengerWindow::GetTicketRevenue() {
  Global* g = Global::inst.Get();
  if (!g) return 0;
  const rules::TicketRevenue counted = rules::CountTicketRevenue(BookingRows(), g->GetCurrentSeats(), g->bus.id);
  // Switching a tick off reports at once and recalculates inside this call; the values of this
  // walk are set afterwards, so the outer call ends with them.
  const auto rows = passengerPanels;
  // Each index is a position in passengerPanels. Walking a copy keeps the positions steady while
  // the nested recalculations run.
  for (size_t i : counted.switchOff)
    if (PassengerPanel* row = i < rows.size() ? rows[i].Get() : nullptr)
      if (vx::Toggle* t = row->toggle.Get()) t->SetIsOn(false);
  surcharge = counted.surcharge;
  freeSeats = counted.freeSeats;
  // A VIP trip shows "VIP" instead of a seat number and returns before the rental offer can open.
  if (counted.vip) {
    if (vx::Text* t = seatsText.Get()) t->SetText("VIP");
    return counted.revenue;
  }
  if (counted.offerRental && rentalOffer) rentalOffer(true);
  if (vx::Text* t = seatsText.Get()) t->SetText(std::to_string(freeSeats));
  return counted.revenue;
}

int PassengerWindow::GetTaxCost() const { return TaxParts().cost; }

// Uses the ticketRevenue member instead of counting again, so callers must refresh that first.
rules::TaxCostParts PassengerWindow::TaxParts() const {
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  if (!target) return {};
  return rules::TaxCostBreakdown(target->tax, ticketRevenue, BookingRows());
}

void PassengerWindow::ExplainTax() {
  Costpanel* c = costTaxPanel.Get();
  vx::Text* label = c ? c->costText.Get() : nullptr;
  if (!label) return;
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  std::string s = Txt("taxesFees");
  if (target) {
    s += "  <size=20>" + FareExplain::TaxCost(TaxParts());
    // The rate's parts only while the planet's rate is the rule's (a rate set by hand has none).
    const rules::TaxRateParts rate = rules::TaxRateBreakdown(target->unemployment, target->crime, target->conflict);
    if (rate.rate == target->tax) s += " · " + Txt("why_tax") + " " + FareExplain::TaxRate(rate);
    s += "</size>";
  }
  label->SetText(s);
}

void PassengerWindow::RecalculateTrip() {
  Global* g = Global::inst.Get();
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  if (!g || !target) return;  // no destination (it was given up): nothing to price
  // Comes first for two reasons: the tax reads the new revenue, and nested calls caused by
  // unticking finish here, before this call writes its own results.
  ticketRevenue = GetTicketRevenue();
  fuelCost = FuelCost();
  taxCost = GetTaxCost();
  income = ticketRevenue - taxCost - fuelCost;
  if (Costpanel* c = ticketRevenuePanel.Get()) c->Update(ticketRevenue);
  if (Costpanel* c = costFuelPanel.Get()) c->Update(-fuelCost);
  if (Costpanel* c = costTaxPanel.Get()) c->Update(-taxCost);
  ExplainTax();
  if (Costpanel* c = incomePanel.Get()) c->Update(income);
  Trip& trip = g->currentTrip;
  trip.distance = target->currentDistance;
  trip.ticketRevenue = ticketRevenue;
  trip.taxes = taxCost;
  // Counts occupied seats: 40 seats with 12 free make 28 persons.
  trip.persons = g->GetCurrentSeats() - freeSeats;
  trip.policePresence = static_cast<float>(target->policePresence);
  trip.targetPlanetId = target->id;
  trip.targetPlanetType = target->planetType;
  // Refilled from the ticks each time, so repeated or nested calls add no duplicates. The list
  // holds one pointer per ticked group into g->passengerTypes, so that vector must not be
  // reallocated while the trip is in use.
  trip.passengers.items.clear();
  for (const auto& ref : passengerPanels)
    if (PassengerPanel* row = ref.Get())
      if (vx::Toggle* t = row->toggle.Get(); t && t->isOn() && static_cast<size_t>(row->id) < g->passengerTypes.size())
        trip.passengers.items.push_back(&g->passengerTypes[static_cast<size_t>(row->id)]);
  // Also copies surcharge into the trip, so it has to follow GetTicketRevenue. The overview text
  // comes last, once the trip is complete.
  SetTravelTime();
  RoomLink::OverviewText(overviewUI);
}

// Writes to the trip as well as to the window. Without a destination it asks for the times of
// distance 0.
void PassengerWindow::SetTravelTime() {
  const auto room = RoomLink::Of(controlroom);
  MapPlanet* target = room ? room->target.Get() : nullptr;
  const int d = target ? target->currentDistance : 0;
  const rules::TravelTimes times = rules::TravelTimesFor(d);
  normalTravelTime = times.normal;
  expressTravelTime = times.express;
  if (Global* g = Global::inst.Get()) {
    g->currentTrip.normalTravelTime = normalTravelTime;
    g->currentTrip.expressTravelTime = expressTravelTime;
    g->currentTrip.surcharge = surcharge;
  }
  if (vx::Text* t = normalTravelTimeText.Get()) t->SetText(std::to_string(normalTravelTime) + "h");
  if (vx::Text* t = expressTravelTimeText.Get()) t->SetText(std::to_string(expressTravelTime) + "h");
}

// Resets the totals and what is shown, but not the ticks or the stored trip; ChangeDestination
// therefore calls RecalculateTrip afterwards.
void PassengerWindow::ResetValues() {
  ticketRevenue = fuelCost = taxCost = income = 0;
  Global* g = Global::inst.Get();
  freeSeats = g ? g->GetCurrentSeats() : 0;
  if (vx::Text* t = seatsText.Get()) t->SetText(std::to_string(freeSeats));
  for (auto* ref : {&ticketRevenuePanel, &costFuelPanel, &costTaxPanel, &incomePanel})
    if (Costpanel* c = ref->Get()) c->Update(0);
}

// Each tick that goes off reports at once, so three booked groups cause three recalculations. The
// copy keeps the loop independent of them.
void PassengerWindow::UncheckAll() {
  const auto rows = passengerPanels;
  for (const auto& ref : rows)
    if (PassengerPanel* row = ref.Get())
      if (vx::Toggle* t = row->toggle.Get()) t->SetIsOn(false);
}

}  // namespace game
