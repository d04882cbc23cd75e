// Tween: sampled like a two-key track.
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace vx {

// Drives one float through a setter. Start adds the component and applies the first value, then
// Update steps it until the duration is reached; a zero duration completes inside Start.
Tween* Tween::Start(GameObject* host, float from, float to, float duration, std::function<void(float)> setter,
                    Interp ease, bool unscaled, std::function<void()> onComplete) {
  Tween* t = host->AddComponent<Tween>();
  t->from_ = from;
  t->to_ = to;
  t->duration_ = std::max(0.0f, duration);
  t->ease_ = ease;
  t->unscaled_ = unscaled;
  t->setter_ = std::move(setter);
  t->onComplete_ = std::move(onComplete);
  if (t->setter_) t->setter_(from);
  if (t->duration_ == 0) t->Step(0);
  return t;
}

void Tween::Step(float dt) {
  if (done_) return;
  t_ = std::min(duration_, t_ + dt);
  AnimationTrack track{{}, {}, {{0, from_, ease_}, {duration_, to_}}};
  // At zero duration both keys sit at time 0 and Sample would return from_, so to_ is used
  // directly.
  float v = duration_ > 0 ? track.Sample(t_) : to_;
  if (setter_) setter_(v);
  if (t_ >= duration_) {
    // Set before onComplete, so a Step called from the callback returns at once.
    done_ = true;
    if (onComplete_) onComplete_();
    Destroy(this);
  }
}

void Tween::Update() {
  const TimeState& t = Runtime::Get().time();
  Step(unscaled_ ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace vx
