// Finance: every confirmed take or return saves the game, which also refreshes the overview.
#include "game/company/Finance.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "game/shell/InfoConfirm.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Lets the player take and return credits, with a question before either step. The buttons bound
// in Start lead to ShareConfirm or ReturnShareConfirm, which check the state, keep the credit's
// number in currentShareNr and hand the dialog a callback. That callback checks again, changes
// Global's credit and money, refreshes the buttons and saves. Global.credit is the record both
// sides read: above 0 means held, anything else means free to take.
bool Valid(int nr) { return nr >= 0 && nr < Finance::kCredits; }

}  // namespace

void Finance::Start() {
  confirmWindow = vx::FindObjectOfType<InfoConfirm>(true);
  tM = TextManager::instance.Get();
  // Buttons are matched to credits by their place in the list, and the lambda copies i, so an
  // empty slot is skipped without shifting the numbers after it.
  for (size_t i = 0; i < sharesOkButtons.size(); ++i)
    if (vx::Button* b = sharesOkButtons[i].Get()) b->onClick.AddListener([this, i] { ShareConfirm(static_cast<int>(i)); });
  for (size_t i = 0; i < sharesReturnButtons.size(); ++i)
    if (vx::Button* b = sharesReturnButtons[i].Get())
      b->onClick.AddListener([this, i] { ReturnShareConfirm(static_cast<int>(i)); });
  SetTexts();
  SetShareButtonStates();
}

void Finance::OnEnable() {
  SetTexts();  // without the catalogue yet (before Start) this waits for Start
  SetShareButtonStates();
}

void Finance::SetTexts() {
  TextManager* t = tM.Get();
  if (!t) return;
  if (vx::Text* h = headline.Get()) h->SetText("<b>" + t->GetText("finance_headline") + "</b>");
  for (size_t i = 0; i < sharesTexts.size(); ++i)
    if (vx::Text* row = sharesTexts[i].Get())
      row->SetText(t->GetText("finance_sell" + std::to_string(i)) + std::to_string(Amount(static_cast<int>(i))));
}

void Finance::SetShareButtonStates() {
  Global* g = Global::inst.Get();
  if (!g) return;
  for (int i = 0; i < kCredits; ++i) {
    const bool held = g->credit[static_cast<size_t>(i)] > 0;
    // The button lists may be shorter than kCredits, so the index is checked against each list
    // before use.
    if (static_cast<size_t>(i) < sharesOkButtons.size())
      if (vx::Button* b = sharesOkButtons[static_cast<size_t>(i)].Get()) b->SetInteractable(!held);
    if (static_cast<size_t>(i) < sharesReturnButtons.size())
      if (vx::Button* b = sharesReturnButtons[static_cast<size_t>(i)].Get()) b->SetInteractable(held);
  }
}

void Finance::ShareConfirm(int nr) {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = confirmWindow.Get();
  TextManager* t = tM.Get();
  // A held credit would pay its amount in a second time.
  if (!g || !dialog || !t || !Valid(nr) || g->credit[static_cast<size_t>(nr)] > 0) return;
  // The callback captures just this, so the number waits here for the answer. ReturnShareConfirm
  // writes the same field, so the latest question decides which credit is meant.
  currentShareNr = nr;
  dialog->Set(t->GetText("UI_confirm"),
              t->GetText("finance_confirm1") + std::to_string(Amount(nr)) + ". " + t->GetText("finance_confirm2"),
              [this] { ShareIsConfirmed(); });
}

void Finance::ShareIsConfirmed() {
  Global* g = Global::inst.Get();
  // Checked anew, since the state can change between question and answer; a repeated call finds
  // the credit held and pays nothing.
  if (!g || !Valid(currentShareNr) || g->credit[static_cast<size_t>(currentShareNr)] > 0) return;
  g->credit[static_cast<size_t>(currentShareNr)] = kCreditShare;
  // The ledger label counts from 1: credit 0 is booked as "1", and LedgerView appends that to its
  // caption.
  g->SetMoney(Amount(currentShareNr), LedgerKind::creditTaken, std::to_string(currentShareNr + 1));
  SetShareButtonStates();
  // Saved last, so that the credit and the money it paid are stored together.
  g->SaveCurrentGame();
}

void Finance::ReturnShareConfirm(int nr) {
  Global* g = Global::inst.Get();
  InfoConfirm* dialog = confirmWindow.Get();
  TextManager* t = tM.Get();
  // A credit not held has nothing to pay back.
  if (!g || !dialog || !t || !Valid(nr) || g->credit[static_cast<size_t>(nr)] <= 0) return;
  currentShareNr = nr;
  // Money equal to the amount is enough: for an amount of 30000, 30000 passes and 29999 gets the
  // notice.
  if (g->money < Amount(nr)) {
    dialog->Set("Info", t->GetText("notEnoughMoney"));
    return;
  }
  dialog->Set(t->GetText("UI_confirm"), t->GetText("finance_confirm3"), [this] { ReturnShareIsConfirmed(); });
}

void Finance::ReturnShareIsConfirmed() {
  Global* g = Global::inst.Get();
  if (!g || !Valid(currentShareNr) || g->credit[static_cast<size_t>(currentShareNr)] <= 0) return;
  g->credit[static_cast<size_t>(currentShareNr)] = 0;
  g->SetMoney(-Amount(currentShareNr), LedgerKind::creditRepaid, std::to_string(currentShareNr + 1));
  SetShareButtonStates();
  g->SaveCurrentGame();
}

}  // namespace game
