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
  if (vx::Input::GetButtonDown("Fire1")) StartSequence(LaunchRocket());
}

vx::Sequence RocketLauncher_A::LaunchRocket() {
  Show(engineFlames, true);
  Show(SmokeParticles, true);
  co_await vx::Seconds{kIgnition};
  if (vx::GameObject* g = LauncherAnim.Get())
    if (auto* anim = g->GetComponent<vx::Animation>()) anim->Play();
}

}  // namespace game
