// ShowForLanguage: shows an object (a marker under the chosen language's button) only while the
// text catalogue is in one language, so a screen with language buttons shows which one is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShowForLanguage : public vx::Component {
 public:
  vx::Ref<vx::GameObject> target;
  int language = 0;  // 0 English, 1 German

  void Start() override;   // applies the current language
  void Update() override;  // follows a change (a compare per frame otherwise)

 private:
  void Apply();
  int shown_ = -1;
};

}  // namespace game
