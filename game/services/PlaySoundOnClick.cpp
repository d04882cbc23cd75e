// PlaySoundOnClick: the switch lives in the game state; no state or no manager means silence.
#include "game/services/PlaySoundOnClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

// Ties a control's click sound to the button and the toggle on the same object, if present. Both
// listeners capture a vx::Ref instead of a bare pointer and test it on each event, so an event
// that finds no component is dropped. Either path ends in OnClick, which looks up state and
// manager afresh.
void PlaySoundOnClick::Start() {
  vx::Ref<PlaySoundOnClick> self = this;
  if (auto* button = gameObject()->GetComponent<vx::Button>())
    button->onClick.AddListener([self] {
      if (PlaySoundOnClick* s = self.Get()) s->OnClick();
    });
  if (auto* toggle = gameObject()->GetComponent<vx::Toggle>())
    toggle->onValueChanged.AddListener([self](bool on) {
      if (PlaySoundOnClick* s = self.Get()) s->OnValueChanged(on);
    });
}

void PlaySoundOnClick::OnClick() {
  Global* g = Global::inst.Get();
  SoundManager* sounds = SoundManager::instance.Get();
  if (g && g->buttonClickSound && sounds) sounds->PlaySound(soundName);
}

}  // namespace game
