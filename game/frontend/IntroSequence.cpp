// IntroSequence: timing of the intro (music, title, hand-over) and the bus's flight path.
#include "game/frontend/IntroSequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/frontend/CameraIntro.h"

namespace game {
namespace {

float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

}  // namespace

void IntroSequence::Start() { StartSequence(Run()); }

vx::Sequence IntroSequence::Run() {
  co_await vx::Seconds{musicAt};
  if (CameraIntro* intro = cameraIntro.Get()) intro->StartIntroMusic();
  co_await vx::Seconds{std::max(0.0f, menuAt - musicAt)};
  if (CameraIntro* intro = cameraIntro.Get()) intro->StartMenu();
}

void IntroSequence::Update() {
  elapsed_ += vx::Time::deltaTime();
  if (vx::Transform* t = bus.Get()) {
    float k = EaseOut(std::clamp(elapsed_ / flightSeconds, 0.0f, 1.0f));
    vx::Vec3 p = flightFrom + (flightTo - flightFrom) * k;
    p.y += std::sin(elapsed_ * 2.1f) * 0.25f;  // a gentle hover once it has arrived
    t->SetLocalPosition(p);
    // Banks out of the turn as it slows down.
    t->SetLocalEulerAngles({(1 - k) * 25.0f, -70.0f + 45.0f * k, std::sin(elapsed_ * 1.3f) * 3.0f});
  }
  if (vx::CanvasGroup* g = title.Get()) g->alpha = std::clamp((elapsed_ - titleAt) / 1.2f, 0.0f, 1.0f);
}

}  // namespace game
