// Blink: one delayed call re-armed at every toggle.
#include "game/route/Blink.h"

namespace game {

void Blink::Start() { Invoke(&Blink::Trigger, frequency); }

void Blink::Trigger() {
  if (vx::Light* l = light.Get()) l->SetEnabled(!l->enabled());
  Invoke(&Blink::Trigger, frequency);
}

}  // namespace game
