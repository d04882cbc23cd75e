// RentPremiumBus: the offers' texts and the booking of a rental bus.
#include "game/frontend/RentPremiumBus.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/TextManager.h"
#include "game/shell/GameText.h"
#include "game/shell/InfoConfirm.h"
#include "game/starmap/PassengerWindow.h"
#include "game/state/Global.h"

namespace game {

// Offers two rental buses and keeps the choice as a pair of flags on Global. Start finds the
// confirm dialog and fills the labels, and Open shows the panel once per component, since Close
// does not clear locked. RentBus compares the money with the price without taking any, then clears
// the booking window's entries and closes the offer.
void RentPremiumBus::Start() {
  // Hidden before the tutorial that explains it: nothing finds it during this visit.
  if (vx::PlayerPrefs::GetString(kUnlockTutorial, "no") == "no") gameObject()->SetActive(false);
  if (!anim.Get()) anim = gameObject()->GetComponent<vx::Animator>();
  tm = TextManager::instance;
  confirmWindow = vx::FindObjectOfType<InfoConfirm>(true);
  SetText();
}

void RentPremiumBus::SetText() {
  const Global* g = Global::inst.Get();
  // The second bus costs twice the base: 500 gives $500 and $1000. Without a Global both labels
  // show $0.
  const int base = g ? g->rentBasePrice : 0;
  if (vx::Text* t = txtBus1.Get()) t->text = "$" + std::to_string(base) + " <size=40>" + Txt("rentBusText") + "</size>";
  if (vx::Text* t = txtBus2.Get())
    t->text = "$" + std::to_string(2 * base) + " <size=40>" + Txt("rentBusText") + "</size>";
  if (vx::Text* t = txtHeadline.Get()) t->text = Txt("rentPremiumBusHeadlinePremium");
}

bool RentPremiumBus::isOpen() const {
  const vx::Animator* a = anim.Get();
  return a && a->GetBool("open");
}

void RentPremiumBus::Open() {
  if (locked) return;
  locked = true;
  SetText();
  if (vx::Animator* a = anim.Get())
    if (!a->GetBool("open")) a->SetBool("open", true);
}

void RentPremiumBus::Close() {
  if (vx::Animator* a = anim.Get()) a->SetBool("open", false);
}

void RentPremiumBus::RentBus(int nr) {
  Global* g = Global::inst.Get();
  if (!g) return;
  // Kept so that a refusal restores the earlier choice. With bus 1 rented, base price 500 and
  // money 800, asking for bus 2 costs 1000, so the flags return to bus 1.
  const bool was1 = g->rentPremiumBus1, was2 = g->rentPremiumBus2;
  g->rentPremiumBus1 = nr == 1;
  g->rentPremiumBus2 = nr != 1;
  // Any nr other than 1 counts as the second bus, as in the flags above. Money equal to the price
  // is enough.
  const int price = nr == 1 ? g->rentBasePrice : 2 * g->rentBasePrice;
  if (g->money < price) {
    if (InfoConfirm* d = confirmWindow.Get()) d->Set("Info", Txt("notEnoughMoney"));
    g->rentPremiumBus1 = was1;
    g->rentPremiumBus2 = was2;
    return;
  }
  // Reached only by an accepted choice, so a refusal leaves the booking entries and the open offer
  // as they were.
  if (PassengerWindow* booking = vx::FindObjectOfType<PassengerWindow>()) {
    booking->ResetValues();
    booking->UncheckAll();
  }
  Close();
}

}  // namespace game
