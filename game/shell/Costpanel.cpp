// Costpanel: the amount is written in plain decimal, so a negative cost keeps its sign.
#include "game/shell/Costpanel.h"

namespace game {

void Costpanel::Set(const std::string& cost, int price) {
  Update(price);
  if (vx::Text* t = costText.Get()) t->SetText(cost);
}

void Costpanel::Update(int price) {
  if (vx::Text* t = priceText.Get()) t->SetText(std::to_string(price) + ",00");
}

}  // namespace game
