// PassengerPanel: switching the tick from code reports again at once, so a refused tick runs the
// recalculation without the group (re-entrantly, inside this call).
#include "game/starmap/PassengerPanel.h"

#include "game/starmap/PassengerWindow.h"

namespace game {

void PassengerPanel::Awake() {
  if (vx::Toggle* t = toggle.Get()) t->onValueChanged.AddListener([this](bool on) { ToggleSet(on); });
}

void PassengerPanel::Set(int newId, int newCount, const std::string& name, int newPrice) {
  id = newId;
  count = newCount;
  passenger = name;
  price = newPrice;
  if (vx::Toggle* t = toggle.Get()) t->SetIsOn(false);
  if (vx::Text* t = priceText.Get()) t->SetText(std::to_string(count * price) + ",00");
  if (vx::Text* t = countText.Get()) t->SetText(std::to_string(count));
  if (vx::Text* t = passengerText.Get()) t->SetText(passenger);
}

void PassengerPanel::SetWhy(const std::string& why) {
  if (vx::Text* t = whyText.Get()) t->SetText(why);
}

void PassengerPanel::ToggleSet(bool on) {
  if (vx::GameObject* d = deactivePanel.Get()) d->SetActive(!on);
  PassengerWindow* w = window.Get();
  if (!w) return;
  if (on && w->freeSeats < count) {
    if (vx::Toggle* t = toggle.Get()) t->SetIsOn(false);
    if (vx::GameObject* d = deactivePanel.Get()) d->SetActive(true);
    return;
  }
  w->RecalculateTrip();
}

}  // namespace game
