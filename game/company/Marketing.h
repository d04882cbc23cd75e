// Marketing: the marketing window. Action n costs 1000 + 2500 n and raises the passengers'
// satisfaction by a drawn 1 + 3n to 3 + 6n points (capped at 100); the gain is reported a
// second after the purchase.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rules/MarketingGains.h"

namespace game {

class InfoConfirm;
class TextManager;

class Marketing : public vx::Component {
 public:
  vx::Ref<vx::Text> headline;
  std::vector<vx::Ref<vx::Text>> marketingTexts;       // one row per action: their number is the number of actions
  std::vector<vx::Ref<vx::Button>> marketingOkButtons;  // each holds its price label
  vx::Ref<InfoConfirm> confirmWindow;
  vx::Ref<TextManager> tM;
  int currentMarketingNr = 0;

  static int Cost(int n) { return rules::MarketingCost(n); }
  static int MinGain(int n) { return rules::MarketingMinGain(n); }
  static int MaxGain(int n) { return rules::MarketingMaxGain(n); }

  void Start() override;  // dialog, catalogue, button bindings, texts
  void OnEnable() override;  // shown again: texts in the current language
  void SetTexts();
  void ConfirmMarketingAction(int nr);  // asks, or says why not (full satisfaction, money)
  void MarketingActionIsConfirmed();
  vx::Sequence ShowMarketingResult(int impro);  // one second later: the gain
};

}  // namespace game
