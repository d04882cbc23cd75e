// Marketing: the question, the purchase and the delayed report of the drawn gain.
#include "game/company/Marketing.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/shell/InfoConfirm.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

// Fills the marketing window's rows, sells an action and reports its gain. Start fetches the
// dialog and the text catalogue and binds each button to its index, which from then on is the
// action number for texts, price and gain. A click runs ConfirmMarketingAction, whose dialog
// callback leads to MarketingActionIsConfirmed; the chosen number passes between the two in
// currentMarketingNr. The purchase is saved before the delayed report starts.
void Marketing::Start() {
  confirmWindow = vx::FindObjectOfType<InfoConfirm>(true);
  tM = TextManager::instance.Get();
  for (size_t i = 0; i < marketingOkButtons.size(); ++i)
    if (vx::Button* b = marketingOkButtons[i].Get())
      b->onClick.AddListener([this, i] { ConfirmMarketingAction(static_cast<int>(i)); });
  SetTexts();
}

void Marketing::OnEnable() { SetTexts(); }

void Marketing::SetTexts() {
  TextManager* t = tM.Get();
  if (!t) return;
  if (vx::Text* h = headline.Get()) h->SetText("<b>" + t->GetText("marketing_headline") + "</b>");
  // Rows and buttons are paired by index, so with fewer buttons than rows the last rows get no
  // price. By the header's formulas, action 2 reads 7-15% and its button $ 6000.
  for (size_t i = 0; i < marketingTexts.size(); ++i) {
    const int n = static_cast<int>(i);
    if (vx::Text* row = marketingTexts[i].Get())
      row->SetText(t->GetText("marketing_action" + std::to_string(n)) + std::to_string(MinGain(n)) + "-" +
                   std::to_string(MaxGain(n)) + "%");
    if (i < marketingOkButtons.size())
      if (vx::Button* b = marketingOkButtons[i].Get())
        if (auto* price = b->GetComponentInChildren<vx::Text>(true)) price->SetText("$ " + std::to_string(Cost(n)));
  }
}

void Marketing::ConfirmMarketingAction(int nr) {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = confirmWindow.Get();
  TextManager* t = tM.Get();
  if (!g || !dialog || !t || nr < 0 || nr >= static_cast<int>(marketingTexts.size())) return;
  // Stored before the dialog opens, because the confirm callback carries no number and the
  // purchase reads it from here.
  currentMarketingNr = nr;
  const std::string question = t->GetText("marketing_confirm") + std::to_string(Cost(nr));
  switch (rules::OfferMarketing(g->satisfaction, g->money, nr)) {
    case rules::MarketingOffer::ask:
      dialog->Set(t->GetText("UI_confirm"), question, [this] { MarketingActionIsConfirmed(); });
      break;
    case rules::MarketingOffer::askSatisfactionGood:
      dialog->Set(t->GetText("UI_confirm"), t->GetText("marketing_satisfactionGood") + question,
                  [this] { MarketingActionIsConfirmed(); });
      break;
    case rules::MarketingOffer::satisfactionFull:
      dialog->Set("Info", t->GetText("marketing_satisfactionIsFull"));
      break;
    case rules::MarketingOffer::notEnoughMoney:
      dialog->Set("Info", t->GetText("notEnoughMoney"));
      break;
  }
}

void Marketing::MarketingActionIsConfirmed() {
  Global* g = Global::inst.Get();
  if (!g) return;
  const int n = currentMarketingNr;
  vx::Random rng;
  // The gain is drawn only now, after the confirmation. Money and satisfaction both change before
  // the save, so the saved game holds the two together.
  const rules::MarketingResult bought = rules::BuyMarketing(n, g->satisfaction, rng);
  g->SetMoney(-bought.cost, LedgerKind::marketing);
  g->satisfaction = bought.satisfaction;
  g->SaveCurrentGame();
  StartSequence(ShowMarketingResult(bought.gain));
}

vx::Sequence Marketing::ShowMarketingResult(int impro) {
  co_await vx::Seconds{1};
  InfoConfirm* dialog = confirmWindow.Get();
  TextManager* t = tM.Get();
  if (dialog && t) dialog->Set("Info", t->GetText("marketing_infoAction") + std::to_string(impro) + "%");
}

}  // namespace game
