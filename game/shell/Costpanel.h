// Costpanel: one cost row — a label and an amount shown with ",00".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class Costpanel : public vx::Component {
 public:
  vx::Ref<vx::Text> priceText;  // the amount
  vx::Ref<vx::Text> costText;   // the label

  void Set(const std::string& cost, int price);  // label (empty for none) and amount
  void Update(int price);                         // amount only
};

}  // namespace game
