// RulesOfTheGame: the how-to-play window, opened over the room; it can reset all four tutorials,
// which starts the game again at the start scene.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class RulesOfTheGame : public vx::Component {
 public:
  vx::Ref<vx::Text> text;
  vx::Ref<vx::Text> headline;
  vx::Ref<vx::Text> tutReset;  // the reset button's label
  vx::Ref<vx::Animator> anim;  // bool parameter "close"

  static constexpr float kOpenSeconds = 0.2f;   // unscaled
  static constexpr float kCloseSeconds = 0.2f;  // unscaled

  void Start() override;
  void Update() override;  // the two animation ends, on unscaled time
  void SetLanguage(int lang);
  void SetText();
  void StopTimeScale();
  void Close();
  void DestroyWindow();
  void ResetInGameTutorial();

 private:
  float openLeft_ = kOpenSeconds, closeLeft_ = 0;
  bool closing_ = false, removed_ = false;
};

}  // namespace game
