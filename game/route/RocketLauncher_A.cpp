// RocketLauncher_A: ignition, then lift-off.
#include "game/route/RocketLauncher_A.h"

#include "engine/anim/Animation.h"
#include "engine/input/Input.h"

namespace game {

namespace {
void Show(const vx::Ref<vx::GameObject>& o, bool on) {
  if (vx::GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void RocketLauncher_A::Start() {
  Show(engineFlames, false);
  Show(SmokeParticles, false);
}

void RocketLauncher_A::Update() {
  if (vx::Input::GetButtonDown("Fire1")) LaunchRocket();
}

// Timers on member functions, not a coroutine: a launch in the middle of the drive builds
// nothing. A step that comes due while the pad is switched off is dropped, with what follows.
void RocketLauncher_A::LaunchRocket() {
  if (!gameObject()->activeInHierarchy()) return;
  Show(engineFlames, true);
  Show(SmokeParticles, true);
  Invoke(&RocketLauncher_A::LiftOff, kIgnition);
}

void RocketLauncher_A::LiftOff() {
  if (!gameObject()->activeInHierarchy()) return;
  if (vx::GameObject* g = LauncherAnim.Get())
    if (auto* anim = g->GetComponent<vx::Animation>()) anim->Play();
}

}  // namespace game
