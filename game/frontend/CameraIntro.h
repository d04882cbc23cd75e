// CameraIntro: the intro scene's controller — the language choice (stored as "Lang", labels per
// language switched on and off), the intro music and the move on to the start scene. Leaving the
// intro silences it and starts the title music.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CameraIntro : public vx::Component {
 public:
  std::vector<vx::Ref<vx::GameObject>> englTexts;  // shown while the language is English
  std::vector<vx::Ref<vx::GameObject>> gerTexts;   // shown while the language is German

  void Start() override;  // SetLanguage(stored "Lang", default 0)
  // Stores "Lang", switches the text catalogue and the two label lists. A value other than 0 or 1
  // (a damaged settings file) is taken as English, so the intro never shows empty labels.
  void SetLanguage(int lang);
  void StartIntroMusic();  // plays "Intro"
  void StartMenu();        // the game state's Menu(): loads "Start" directly
  void OnDestroy() override;  // stops every sound, then plays "Start"
};

}  // namespace game
