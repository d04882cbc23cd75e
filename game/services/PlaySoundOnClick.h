// PlaySoundOnClick: a button's or toggle's click sound, played only while click sounds are
// switched on. The UI toolkit calls OnClick/OnValueChanged from the control's events.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class PlaySoundOnClick : public vx::Component {
 public:
  std::string soundName = "buttonClick";  // authored per control

  void Start() override;          // attaches to the button and/or toggle on the same object
  void OnClick();                 // plays soundName when Global's buttonClickSound is on
  void OnValueChanged(bool) { OnClick(); }
};

}  // namespace game
