// PassengerWindow: the booking window. Lists the destination's offers as rows, lets the player
// tick groups, prices the trip (revenue, fuel, taxes, income) and writes it into the game state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/rules/TripPricing.h"

namespace game {

class Controlroom;
class ControlRoomMainUI;
class Costpanel;
class PassengerPanel;

class PassengerWindow : public vx::Component {
 public:
  std::vector<vx::Ref<vx::GameObject>> english, german;  // objects of one language only
  vx::Ref<Controlroom> controlroom;
  vx::Ref<ControlRoomMainUI> overviewUI;
  std::string passengerRowTemplate = "PassengerPanel";  // prefab names
  std::string costRowTemplate = "Costpanel";
  vx::Ref<vx::GameObject> rowParent;  // where rows go (the scroll content); empty: this object
  std::vector<vx::Ref<PassengerPanel>> passengerPanels;
  vx::Ref<vx::Text> seatsText, normalTravelTimeText, expressTravelTimeText;
  int freeSeats = 0;
  int normalTravelTime = 0, expressTravelTime = 0;
  int surcharge = 0;
  int lastPlanet = -1;
  vx::Ref<vx::GameObject> noDestinationHint;  // optional: shown while no destination is chosen
  int ticketRevenue = 0, fuelCost = 0, taxCost = 0, income = 0;
  vx::Ref<Costpanel> ticketRevenuePanel, costFuelPanel, costTaxPanel, incomePanel;

  // The rental offer (a later window) plugs in here: true opens it, false closes it.
  static std::function<void(bool open)> rentalOffer;

  static constexpr float kRowStep = 92, kRowTop = 60;
  static constexpr int kVip = rules::kVipType, kExpress = rules::kExpressType;

  void Start() override;      // SetLanguage
  void OnEnable() override;   // scrolls to the top
  void OnDisable() override;  // closes the rental offer
  void Init();                // rows for the destination; the caller removed the old ones
  void Rebuild();             // removes the rows of an earlier destination, then Init and ResetValues
  // A new destination: its rows replace the old ones and the trip is written for it unbooked,
  // so an old booking never travels under a new planet's name.
  void ChangeDestination();
  void RecalculateTrip();
  void SetTravelTime();
  int GetTicketRevenue();
  int GetTaxCost() const;
  int GetIncome() const { return ticketRevenue - fuelCost - taxCost; }
  void ResetValues();
  void UncheckAll();
  void SetLanguage();

 private:
  int FuelCost() const;
  rules::TaxCostParts TaxParts() const;
  void ExplainTax();  // the tax row's label shows the rate's and the cost's parts
  std::vector<rules::BookingRow> BookingRows() const;  // the rows as the pricing rules read them
  Costpanel* MakeCostRow(const char* name, float offset);
};

}  // namespace game
