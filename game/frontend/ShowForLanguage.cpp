// ShowForLanguage: the marker of the current language.
#include "game/frontend/ShowForLanguage.h"

#include "game/services/TextManager.h"

namespace game {

// Keeps target active only while the catalogue's language equals language; Update compares with
// shown_ and calls Apply on a difference.
void ShowForLanguage::Start() { Apply(); }

void ShowForLanguage::Update() {
  const TextManager* texts = TextManager::instance.Get();
  if (texts && texts->GetCurrentLanguage() != shown_) Apply();
}

void ShowForLanguage::Apply() {
  const TextManager* texts = TextManager::instance.Get();
  // Without a catalogue the language counts as 0.
  shown_ = texts ? texts->GetCurrentLanguage() : 0;
  if (vx::GameObject* go = target.Get()) go->SetActive(shown_ == language);
}

}  // namespace game
