// PlaySoundOnClick: the switch lives in the game state; no state or no manager means silence.
#include "game/services/PlaySoundOnClick.h"

#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

void PlaySoundOnClick::OnClick() {
  Global* g = Global::inst.Get();
  SoundManager* sounds = SoundManager::instance.Get();
  if (g && g->buttonClickSound && sounds) sounds->PlaySound(soundName);
}

}  // namespace game
