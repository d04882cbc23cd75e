// Blink: a beacon that switches its light off and on every `frequency` seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace game {

class Blink : public vx::Component {
 public:
  float frequency = 1;          // authored: seconds between toggles
  vx::Ref<vx::Light> light;     // authored

  void Start() override;
  void Trigger();               // toggles the light and re-arms itself
};

}  // namespace game
