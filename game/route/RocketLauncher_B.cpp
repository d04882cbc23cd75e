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
  if (vx::Input::GetButtonDown("Fire1")) StartSequence(LaunchRocket());
}

vx::Sequence RocketLauncher_B::LaunchRocket() {
  Show(engineFlames, true);
  Show(SmokeParticles, true);
  Show(Explosion, true);
  co_await vx::Seconds{kIgnition};
  if (vx::GameObject* g = LauncherAnim.Get())
    if (auto* anim = g->GetComponent<vx::Animation>()) anim->Play();
  co_await vx::Seconds{kFlight};
  Show(ExplosionAudio, true);
  Show(engineFlames, false);
}

}  // namespace game
