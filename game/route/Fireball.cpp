// Fireball: swell, fade, out.
#include "game/route/Fireball.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Drives size and light from one age value until the burn is over. OnEnable resets the age and
// calls Update at once, so the first look is already right; later frames advance it until Show
// switches everything off. The authored light and scale are read only once, because afterwards
// both hold animated values.
void Fireball::OnEnable() {
  if (fullIntensity_ < 0) {
    const vx::Light* l = GetComponent<vx::Light>();
    fullIntensity_ = l ? l->intensity : 0;
    fullScale_ = transform()->localScale();
  }
  age_ = 0;
  burning_ = true;
  Show(true);
  Update();
}

void Fireball::Update() {
  if (!burning_) return;
  const float k = burnSeconds > 0 ? std::clamp(age_ / burnSeconds, 0.0f, 1.0f) : 1.0f;
  // Full size is reached after a third of the burn: with 1.2 seconds and a start of 0.3, the scale
  // is 0.65 at 0.2 seconds and 1 at 0.4.
  transform()->SetLocalScale(fullScale_ * (startScale + (1 - startScale) * std::min(1.0f, k * 3)));
  if (vx::Light* l = GetComponent<vx::Light>()) l->intensity = fullIntensity_ * (1 - k);
  if (k >= 1) {
    burning_ = false;
    Show(false);
  }
  age_ += vx::Time::deltaTime();
}

void Fireball::Show(bool on) {
  meshes_.clear();  // keeps its room: a blast in the middle of the drive builds no list
  gameObject()->GetComponentsInChildren(meshes_, true);
  for (vx::MeshRenderer* m : meshes_) m->SetEnabled(on);
  if (vx::Light* l = GetComponent<vx::Light>()) l->SetEnabled(on);
}

}  // namespace game
