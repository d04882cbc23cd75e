// PassengerPanel: one row of the booking window — a passenger group with its tick.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class PassengerWindow;

class PassengerPanel : public vx::Component {
 public:
  int price = 0;  // fare per passenger
  int count = 0;
  int id = 0;     // passenger type
  std::string passenger;  // shown group name
  vx::Ref<vx::Text> priceText, countText, passengerText;
  vx::Ref<vx::Text> whyText;  // optional: the fare's parts
  vx::Ref<vx::Toggle> toggle;  // on: booked; every change reaches ToggleSet
  vx::Ref<vx::GameObject> deactivePanel;  // shown while not booked
  vx::Ref<PassengerWindow> window;

  void Awake() override;  // the toggle reports to ToggleSet
  void Set(int id, int count, const std::string& passenger, int price);  // tick off, texts
  void SetWhy(const std::string& why);
  void ToggleSet(bool on);  // refuses a group larger than the free seats, else recalculates
};

}  // namespace game
