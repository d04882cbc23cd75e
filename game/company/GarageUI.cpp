// GarageUI: prices are recomputed whenever the service panel refreshes, and a purchase charges
// the value last computed, which is the value on screen.
#include "game/company/GarageUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"
#include "game/company/BusGarage.h"
#include "game/shell/InfoConfirm.h"
#include "game/controlroom/WindowManager.h"
#include "game/rules/GaragePrices.h"
#include "game/services/TextManager.h"
#include "game/shell/GameText.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Runs the garage window on two bus numbers: busNr, the page shown, and Global.bus.id, the bus
// owned. ShowBus fills the page and, when the two match, opens the service panel, where
// SetFuelAndRepair computes the service prices and keeps them in members. A service purchase goes
// from a ConfirmBuy method, which compares the money with the kept price, through the dialog to a
// Buy method that changes the bus, books the price, refreshes and saves. Trading the bus follows
// the same path but works out its price from the catalogue.
void Put(const vx::Ref<vx::Text>& label, std::string text) {
  if (vx::Text* t = label.Get()) t->SetText(std::move(text));
}

void Usable(const vx::Ref<vx::Button>& button, bool on) {
  if (vx::Button* b = button.Get()) b->SetInteractable(on);
}

// A whole capacity without decimals, else one decimal with the language's separator.
std::string Litres(float value) {
  // 60 gives "60" and 62.5 gives "62.5", or "62,5" in language 1. The test is on the unrounded
  // value, so 59.96 is not whole and prints as "60.0".
  if (value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  std::string s = buf;
  if (Language() == 1) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The language listener as a named type, so the window can find and remove its own entry.
struct GarageLanguageListener {
  vx::Ref<GarageUI> ui;
  void operator()() const {
    // A closed window is skipped, because OnEnable relabels it when it opens. The Ref is resolved
    // at the call, so an entry whose window is gone does nothing.
    if (GarageUI* g = ui.Get(); g && g->isActiveAndEnabled()) g->UpdateLanguage();
  }
};

}  // namespace

// Searches again when confirm_ holds nothing, as before Start. Being const, it does not store what
// it finds. The result can be null, so callers check it.
InfoConfirm* GarageUI::Dialog() const {
  if (InfoConfirm* c = confirm_.Get()) return c;
  return vx::FindObjectOfType<InfoConfirm>(true);
}

void GarageUI::Start() {
  confirm_ = vx::FindObjectOfType<InfoConfirm>(true);
  if (vx::Button* b = buyButton.Get()) b->onClick.AddListener([this] { BuyBus(); });
  if (vx::Button* b = shieldButton.Get()) b->onClick.AddListener([this] { ConfirmBuyShield(); });
  if (vx::Button* b = seatsButton.Get()) b->onClick.AddListener([this] { ConfirmBuySeats(); });
  if (vx::Button* b = fuelButton.Get()) b->onClick.AddListener([this] { ConfirmBuyFuel(); });
  if (vx::Button* b = repairButton.Get()) b->onClick.AddListener([this] { ConfirmBuyRepair(); });
  TextManager::languageListeners.emplace_back(GarageLanguageListener{this});
  // The first page is the own bus; later openings go through OnEnable and keep the page in busNr.
  if (Global* g = Global::inst.Get()) ShowBus(g->bus.id);
  UpdateLanguage();
}

void GarageUI::OnEnable() {
  // The settlement may have changed the bus since the window was last open (a crossfire event),
  // and the language may have changed while it was closed.
  ShowBus(busNr);
  UpdateLanguage();
}

void GarageUI::OnDestroy() {
  auto& list = TextManager::languageListeners;
  const vx::ObjectId self = id();
  // The list is static and outlives the window. target returns null for listeners of another type,
  // so those stay, and comparing ids leaves the entries of other GarageUI objects in place.
  std::erase_if(list, [self](const std::function<void()>& f) {
    const auto* l = f.target<GarageLanguageListener>();
    return l && l->ui.id() == self;
  });
}

void GarageUI::ShowBus(int nr) {
  Global* g = Global::inst.Get();
  // The empty check must come before the clamp: with no buses the upper bound would be -1, below
  // the lower bound 0, which std::clamp does not allow. With 5 buses, number 7 becomes 4.
  if (!g || g->busTypes.empty()) return;
  // A save from a bigger catalogue must not index past this one.
  nr = std::clamp(nr, 0, static_cast<int>(g->busTypes.size()) - 1);
  busNr = nr;
  if (BusGarage* garage = busGarage.Get()) garage->ShowBus(nr);
  const BusType& shown = g->busTypes[static_cast<size_t>(nr)];
  Put(modelValue, Language() == 1 ? shown.nameGerman : shown.nameEnglish);
  Put(manufactorValue, shown.manufactor);
  Put(seatsValue, std::to_string(shown.seats));
  Put(topSpeedValue, std::to_string(shown.speed) + " lightminutes/h");
  Put(prizeValue, "$ " + std::to_string(rules::BusPriceDifference(shown.price, g->bus.price)));
  Put(consumptionValue, std::to_string(shown.fuelCost) + " l/100lm");
  Put(fuelCapacityValue, Litres(shown.tank) + " l");
  // A bus's id doubles as its index in busTypes, here and wherever bus.id picks the catalogue
  // entry, so the catalogue has to keep the two equal.
  const bool own = g->bus.id == busNr;
  Put(infoText, Txt(own ? "busYours" : "busBuy"));
  // Has to follow the catalogue values above: for the own bus it overwrites seatsValue with the
  // seats really fitted, extra ones included.
  ShowPrepairAndFuelPanel(own);
}

void GarageUI::BusUp() {
  Global* g = Global::inst.Get();
  if (g && busNr < static_cast<int>(g->busTypes.size()) - 1) ++busNr;
  // Called at the last bus too, where it just refreshes the page.
  ShowBus(busNr);
}

void GarageUI::BusDown() {
  if (busNr > 0) --busNr;
  ShowBus(busNr);
}

void GarageUI::Back() {
  if (WindowManager* wm = windowManager.Get()) {
    wm->Garage(false);
    wm->Hologram(true);
    wm->SetRoom(WindowManager::kOverview);
  }
}

void GarageUI::UpdateLanguage() {
  // The text ids carry this exact spelling, and a caption's place in the list selects its text.
  for (size_t i = 0; i < discriptionText.size(); ++i) Put(discriptionText[i], Txt("BusDiscription" + std::to_string(i)));
  if (vx::Button* b = buyButton.Get())
    if (auto* label = b->GetComponentInChildren<vx::Text>(true)) label->SetText(Txt("BusBuyButton"));
}

void GarageUI::ShowPrepairAndFuelPanel(bool on) {
  ShowCash();
  // The buy button and the service panel exclude each other: the own bus cannot be bought again,
  // and services apply to no other bus.
  if (vx::Button* b = buyButton.Get()) b->gameObject()->SetActive(!on);
  if (vx::GameObject* panel = repairFuel.Get()) panel->SetActive(on);
  if (on) SetFuelAndRepair();
}

void GarageUI::ShowCash() {
  Global* g = Global::inst.Get();
  if (!g) return;
  Put(textCash, std::to_string(g->money));
  if (vx::Text* t = textCash.Get()) t->color = g->money < 0 ? debtColor : cashColor;
}

void GarageUI::SetFuelAndRepair() {
  Global* g = Global::inst.Get();
  if (!g) return;
  ShowCash();
  // With an own bus outside the catalogue only the cash is refreshed; the prices and buttons keep
  // their former state.
  if (g->bus.id < 0 || g->bus.id >= static_cast<int>(g->busTypes.size())) return;
  const BusType& model = g->busTypes[static_cast<size_t>(g->bus.id)];
  // The values are matched by position, so their order must follow the fields of the parameter
  // type. Tank and seats go in twice, as the own bus has them and as the model comes.
  const rules::GarageServices p = rules::PriceGarageServices({g->bus.tank, model.tank, g->currentFuelCost, g->bus.state,
                                                               model.seats, g->bus.seats, g->bus.shield, g->bus.id,
                                                               baseShieldPrize, baseRepairPrize});
  const int fill = p.fill, capacity = p.capacity, condition = p.condition;
  // These members are what the ConfirmBuy methods quote and the Buy methods charge; neither
  // computes a price of its own.
  currentFuelCost = p.fuelPrice;
  Usable(fuelButton, p.canRefuel);
  Usable(repairButton, p.canRepair);
  plusSeats = p.plusSeats;
  prizePlusSeats = p.seatsPrice;
  prizeShield = p.shieldPrice;
  prizeRepair = p.repairPrice;
  Put(seatsValue, std::to_string(g->bus.seats));
  Usable(seatsButton, p.canBuySeats);
  Usable(shieldButton, p.canBuyShield);
  Put(conditionText, std::to_string(condition) + " %");
  Put(fuelText, std::to_string(fill) + " / " + std::to_string(capacity) + " l");
  Put(fuelPrize, "$ " + std::to_string(currentFuelCost));
  Put(repairPrize, "$ " + std::to_string(prizeRepair));
  Put(shieldText, "$ " + std::to_string(prizeShield));
  std::string seats = "+";  // appended, not prefixed: GCC 12 misreads a prefix insert (-Wrestrict)
  seats += std::to_string(plusSeats);
  seats += "  $ ";
  seats += std::to_string(prizePlusSeats);
  Put(moreSeatsText, std::move(seats));
}

void GarageUI::BuyBus() {
  Global* g = Global::inst.Get();
  if (!g || busNr < 0 || busNr >= static_cast<int>(g->busTypes.size())) return;
  const int difference = rules::BusPriceDifference(g->busTypes[static_cast<size_t>(busNr)].price, g->bus.price);
  // A cheaper bus gives a negative difference, so a company in debt can trade down if the gain
  // covers the debt: with -3000, money of -2000 passes and -5000 does not.
  if (g->money < difference) return;
  InfoConfirm* dialog = Dialog();
  if (!dialog) return;
  // An exact comparison works because BuyRepair sets the state to exactly 100; at 99.9 the trade
  // is still refused.
  if (g->bus.state != 100.0f) {
    dialog->Set("Info", Txt("repairBus"));
    return;
  }
  // Equal prices give 0 and take the first text. A difference of -3000 is negated and shown as
  // 3000.
  const std::string message = difference < 1
                                  ? Txt("buyCheaperBus") + std::to_string(-difference) + " - " + Txt("warningBuyBus")
                                  : Txt("handOverBus") + std::to_string(difference) + " - " + Txt("warningBuyBus");
  dialog->Set(Txt("UI_confirm"), message, [this] { BuyBusIsConfirmend(); });
}

void GarageUI::BuyBusIsConfirmend() {
  Global* g = Global::inst.Get();
  if (!g || busNr < 0 || busNr >= static_cast<int>(g->busTypes.size())) return;
  const BusType& chosen = g->busTypes[static_cast<size_t>(busNr)];
  // Booked before g->bus is replaced, as the old price is needed: from 20000 to 30000 the money
  // changes by -10000. After the assignment both prices would be the same and the trade free.
  g->SetMoney(g->bus.price - chosen.price, LedgerKind::garage, "ledger_busBought");
  g->busType = busNr;
  // Replaces the own bus as a whole, so extra seats bought for the old one do not carry over.
  g->bus = chosen;
  g->SaveCurrentGame();
  // The ids now match, so this swaps the buy button for the service panel.
  ShowBus(g->bus.id);
}

void GarageUI::InfoNotEnoughMoney() {
  if (InfoConfirm* dialog = Dialog()) dialog->Set("Info", Txt("notEnoughMoney"));
}

void GarageUI::ConfirmBuyRepair() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = Dialog();
  if (!g || !dialog) return;
  if (g->money < prizeRepair) return InfoNotEnoughMoney();
  dialog->Set(Txt("UI_confirm"), Txt("confirmRepairBus") + std::to_string(prizeRepair), [this] { BuyRepair(); });
}

void GarageUI::BuyRepair() {
  Global* g = Global::inst.Get();
  if (!g) return;
  g->bus.state = 100;
  // Must come before SetFuelAndRepair, which overwrites prizeRepair with the price for the
  // repaired bus. The label is a text id that LedgerView translates when it draws the table.
  g->SetMoney(-prizeRepair, LedgerKind::garage, "ledger_repair");
  SetFuelAndRepair();
  g->SaveCurrentGame();
}

void GarageUI::ConfirmBuyFuel() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = Dialog();
  if (!g || !dialog) return;
  if (g->money < currentFuelCost) return InfoNotEnoughMoney();
  dialog->Set(Txt("UI_confirm"), Txt("confirmRefuelBus") + std::to_string(currentFuelCost), [this] { BuyFuel(); });
}

void GarageUI::BuyFuel() {
  Global* g = Global::inst.Get();
  if (!g || g->bus.id < 0 || g->bus.id >= static_cast<int>(g->busTypes.size())) return;
  // Fills to the capacity of the own model, looked up by bus.id and not by the page in busNr. The
  // price was computed for this same full tank.
  g->bus.tank = g->busTypes[static_cast<size_t>(g->bus.id)].tank;
  g->SetMoney(-currentFuelCost, LedgerKind::garage, "ledger_fuel");
  SetFuelAndRepair();
  g->SaveCurrentGame();
}

void GarageUI::ConfirmBuySeats() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = Dialog();
  if (!g || !dialog) return;
  if (g->money < prizePlusSeats) return InfoNotEnoughMoney();
  dialog->Set(Txt("UI_confirm"), Txt("confirmBuySeats") + std::to_string(prizePlusSeats), [this] { BuyMoreSeats(); });
}

void GarageUI::BuyMoreSeats() {
  Global* g = Global::inst.Get();
  if (!g) return;
  // Seats and price are both used before ShowBus, which recomputes plusSeats and prizePlusSeats
  // for the next purchase.
  g->bus.seats += plusSeats;
  g->SetMoney(-prizePlusSeats, LedgerKind::garage, "ledger_seats");
  ShowBus(g->bus.id);
  SetFuelAndRepair();
  g->SaveCurrentGame();
}

void GarageUI::ConfirmBuyShield() {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = Dialog();
  if (!g || !dialog) return;
  if (g->money < prizeShield) return InfoNotEnoughMoney();
  dialog->Set(Txt("UI_confirm"), Txt("confirmBuyShield") + std::to_string(prizeShield), [this] { BuyShield(); });
}

void GarageUI::BuyShield() {
  Global* g = Global::inst.Get();
  if (!g) return;
  g->bus.shield = true;
  g->SetMoney(-prizeShield, LedgerKind::garage, "ledger_shield");
  // Feeds the new shield flag into the pricing, which decides whether the shield button stays
  // usable.
  SetFuelAndRepair();
  g->SaveCurrentGame();
}

}  // namespace game
