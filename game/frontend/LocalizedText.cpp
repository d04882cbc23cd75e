// LocalizedText: relabelling on a language change.
#include "game/frontend/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/TextManager.h"

namespace game {

void LocalizedText::Start() { Refresh(); }

void LocalizedText::Update() {
  const TextManager* texts = TextManager::instance.Get();
  if (texts && texts->GetCurrentLanguage() != shownLanguage_) Refresh();
}

void LocalizedText::Refresh() {
  const TextManager* texts = TextManager::instance.Get();
  vx::Text* label = GetComponent<vx::Text>();
  if (!texts || !label) return;
  shownLanguage_ = texts->GetCurrentLanguage();
  const std::string& text = texts->GetText(textId);
  if (!text.empty()) label->text = text;  // an unknown id keeps the authored label
}

}  // namespace game
