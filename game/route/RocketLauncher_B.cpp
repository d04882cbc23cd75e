// RocketLauncher_B: ignition, lift-off, bang.
#include "game/route/RocketLauncher_B.h"

#include "engine/anim/Animation.h"
#include "engine/input/Input.h"

namespace game {

namespace {
void Show(const vx::Ref<vx::GameObject>& o, bool on) {
  if (vx::GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void RocketLauncher_B::Start() {
  Show(engineFlames, false);
  Show(SmokeParticles, false);
  Show(Explosion, false);
  Show(ExplosionAudio, false);
}

void RocketLauncher_B::Update() {
  if (vx::Input::GetButtonDown("Fire1")) LaunchRocket();
}

// Timers on member functions, not a coroutine: a launch in the middle of the drive builds
// nothing. A step that comes due while the pad is switched off is dropped, with what follows.
void RocketLauncher_B::LaunchRocket() {
  if (!gameObject()->activeInHierarchy()) return;
  Show(engineFlames, true);
  Show(SmokeParticles, true);
  Show(Explosion, true);
  Invoke(&RocketLauncher_B::LiftOff, kIgnition);
}

void RocketLauncher_B::LiftOff() {
  if (!gameObject()->activeInHierarchy()) return;
  if (vx::GameObject* g = LauncherAnim.Get())
    if (auto* anim = g->GetComponent<vx::Animation>()) anim->Play();
  Invoke(&RocketLauncher_B::Bang, kFlight);
}

void RocketLauncher_B::Bang() {
  if (!gameObject()->activeInHierarchy()) return;
  Show(ExplosionAudio, true);
  Show(engineFlames, false);
}

}  // namespace game
