// Finance: the finance window. Four credits of falling size, each held at most once: taking one
// pays its amount in and sets its trip charge (Global.credit[i] = 20), returning pays it back.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rules/CreditInterest.h"

namespace game {

class InfoConfirm;
class TextManager;

class Finance : public vx::Component {
 public:
  vx::Ref<vx::Text> headline;
  std::vector<vx::Ref<vx::Text>> sharesTexts;  // one row per credit
  int bestCredit = 40000;                      // authored: amount of credit 0
  int minus = 10000;                           // authored: each following credit is this much smaller
  std::vector<vx::Ref<vx::Button>> sharesOkButtons;      // take credit i
  std::vector<vx::Ref<vx::Button>> sharesReturnButtons;  // return credit i
  vx::Ref<InfoConfirm> confirmWindow;
  vx::Ref<TextManager> tM;
  int currentShareNr = 0;

  static constexpr int kCredits = rules::kCredits;
  static constexpr int kCreditShare = rules::kCreditShare;  // percent of each trip result while held

  void Start() override;  // dialog, catalogue, button bindings, texts, button states
  void OnEnable() override;  // shown again: texts and button states from the state as it is now
  int Amount(int nr) const { return rules::CreditAmount(bestCredit, minus, nr); }
  void SetTexts();
  void SetShareButtonStates();  // take enabled while not held, return enabled while held
  void ShareConfirm(int nr);    // asks; a credit already held is not taken twice
  void ShareIsConfirmed();
  void ReturnShareConfirm(int nr);  // "notEnoughMoney" when the money is below the amount
  void ReturnShareIsConfirmed();
};

}  // namespace game
