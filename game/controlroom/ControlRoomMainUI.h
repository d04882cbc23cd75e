// ControlRoomMainUI: the overview window's panel. Builds the main text (a greeting or the
// settlement of the trip just driven with its special events), refreshes the overview, starts
// the trip and watches the cash.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace rules { struct TripEvent; struct Settlement; }
class Controlroom;
class InfoConfirm;

class ControlRoomMainUI : public vx::Component {
 public:
  vx::Ref<vx::Text> planetText;  // the main text (markup)
  vx::Ref<Controlroom> controlroom;
  vx::Ref<vx::GameObject> rentedBusPanel;
  vx::Ref<vx::Image> rentedBusImage;
  vx::Color busSprite1 = vx::Color::White();  // pictures of rental bus 1 and 2 (tints of the bus image)
  vx::Color busSprite2 = vx::Color::White();
  vx::Ref<vx::Text> rentedBusText;
  vx::Ref<vx::Text> tripsText, visitedPlanetsText;
  vx::Ref<vx::Image> locationImage;
  vx::Ref<vx::Text> locationText, moneyText, satisfactionText, busText, passengerText, targetText, fuelText;
  // Authored: the cash label's colour, and its colour while the company is in debt.
  vx::Color cashColor = vx::Color::RGBA8(80, 230, 140), debtColor = vx::Color::RGBA8(255, 84, 96);
  vx::Ref<vx::Button> startButton;

  static constexpr int kLowCash = 2000;

  void Start() override;     // dialog, setAfterTripValues ← true, start button, scroll to top
  void OnEnable() override;  // scroll to top
  void OnDestroy() override; // the save no longer refreshes this overview

  // ---- settlement ----
  void InitStartText();        // greeting or settlement, overview, save
  void SetMoney(int money);    // adds to Global.money
  // Books the settlement's lines in the ledger and the trip in the career record.
  void BookSettlement(const rules::Settlement& st);
  void CheckMoneyState();      // below 2000: the low-cash question
  void SetGameOver();          // ends the game for lack of money

  // ---- special events (each line ends with a line break) ----
  std::string SpecialEvents();
  std::string SetPassengerSatisfaction(const std::string& textId, int satMax, int satMin, const std::string& textColor);
  std::string SetCostEvent(const std::string& textId, int moneyMax, int moneyMin, const std::string& textColor);
  std::string SetBusDamage(const std::string& textId, int damMax, int damMin, const std::string& textColor);

  // ---- overview and trip start ----
  void OverviewText();
  void StartTour();    // asks first when the bus is empty
  void StartScene();   // loads "Route_" + the route type
  void ClearRentBus(); // gives up a rental bus and the destination

  // Loads a scene through the loading overlay (the template Global::progressBar), else directly.
  static void LoadThroughOverlay(const std::string& scene);

  // The last settlement's values (tests and the developer panel read them).
  int revenue() const { return revenue_; }
  int penality() const { return penality_; }
  int creditCosts() const { return creditCosts_; }
  int rentCost() const { return rentCost_; }

 private:
  void ScrollContentToTop();
  // Books one drawn event (satisfaction, cost, rent, damage, penalty) and returns its line.
  std::string ApplyEvent(const rules::TripEvent& e);
  std::string Line(const std::string& open, const std::string& id, int value, const std::string& close) const;

  vx::Ref<InfoConfirm> confirmWindow_;
  int revenue_ = 0;
  bool lowCashAsked_ = false;  // the low-cash question is asked once per visit
  int penality_ = 0;
  std::vector<std::pair<std::string, int>> costEvents_;  // the named cost events of this settlement
  bool lateTrip_ = false;
  int creditCosts_ = 0;
  int rentCost_ = 0;
};

}  // namespace game
