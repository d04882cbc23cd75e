// LanguageRelabel: a compare per frame, the relabelling on a change.
#include "game/frontend/LanguageRelabel.h"

#include "game/services/TextManager.h"

namespace game {

void LanguageRelabel::Start() {
  if (const TextManager* texts = TextManager::instance.Get()) shownLanguage_ = texts->GetCurrentLanguage();
  if (relabel) relabel();
}

void LanguageRelabel::Update() { Refresh(); }

void LanguageRelabel::Refresh() {
  const TextManager* texts = TextManager::instance.Get();
  if (!texts || texts->GetCurrentLanguage() == shownLanguage_) return;
  shownLanguage_ = texts->GetCurrentLanguage();
  if (relabel) relabel();
}

}  // namespace game
