// GarageUI: the garage window. Pages through the bus catalogue, shows the shown bus's data,
// trades the own bus for another and sells the own bus's services (repair, fuel, extra seats,
// shield), each confirmed in the scene's dialog, paid from the company's money and saved.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class BusGarage;
class InfoConfirm;
class WindowManager;

class GarageUI : public vx::Component {
 public:
  vx::Ref<BusGarage> busGarage;
  vx::Ref<WindowManager> windowManager;
  std::vector<vx::Ref<vx::Text>> discriptionText;  // captions "BusDiscription" + index
  vx::Ref<vx::Text> textCash;
  // Authored: the cash label's colour, and its colour while the company is in debt.
  vx::Color cashColor = vx::Color::RGBA8(80, 230, 140), debtColor = vx::Color::RGBA8(255, 84, 96);
  vx::Ref<vx::Text> modelValue, manufactorValue, prizeValue, consumptionValue, fuelCapacityValue, topSpeedValue,
      seatsValue;
  vx::Ref<vx::Text> infoText;
  vx::Ref<vx::Text> conditionText, fuelText, shieldText, moreSeatsText, repairPrize, fuelPrize;
  vx::Ref<vx::Button> buyButton, shieldButton, seatsButton, fuelButton, repairButton;
  vx::Ref<vx::GameObject> repairFuel;  // the service panel, shown for the own bus only
  int baseShieldPrize = 5000;          // authored: the shield price step
  int baseRepairPrize = 40;            // authored: price per percentage point
  int busNr = 0;                       // catalogue number of the bus shown; kept while closed
  int currentFuelCost = 0;             // price of filling the own tank (not the per-litre price)
  int prizePlusSeats = 0;
  int plusSeats = 0;
  int prizeShield = 0;
  int prizeRepair = 0;

  void Start() override;      // binds the buttons, shows the own bus, relabels
  void OnEnable() override;   // the shown bus, condition, tank and prices from the state as it is now
  void OnDestroy() override;  // leaves the language listeners

  void ShowBus(int nr);  // an unknown number shows the nearest catalogue bus
  void BusUp();          // next bus; stays at the last
  void BusDown();        // previous bus; stays at the first
  void Back();           // camera back from the garage, hologram on, window 0
  void UpdateLanguage();
  void ShowPrepairAndFuelPanel(bool on);
  void ShowCash();  // textCash ← money, in the debt colour below zero
  void SetFuelAndRepair();  // recomputes the five prices and the service buttons

  void BuyBus();  // too little money: nothing; a damaged own bus: "repairBus"; else asks
  void BuyBusIsConfirmend();
  void ConfirmBuyRepair();
  void BuyRepair();
  void ConfirmBuyFuel();
  void BuyFuel();
  void ConfirmBuySeats();
  void BuyMoreSeats();
  void ConfirmBuyShield();
  void BuyShield();
  void InfoNotEnoughMoney();

 private:
  InfoConfirm* Dialog() const;
  vx::Ref<InfoConfirm> confirm_;
};

}  // namespace game
