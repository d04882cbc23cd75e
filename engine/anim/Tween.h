// Tween: a one-off float animation owned by a game object (a fade, a slide). It removes itself
// when done, and ends with its object.
#pragma once

#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace vx {

class Tween final : public Component {
 public:
  // Starts a tween on `host`: setter(from) now, then eased values over `duration` seconds,
  // setter(to) last, then onComplete.
  static Tween* Start(GameObject* host, float from, float to, float duration,
                      std::function<void(float)> setter, Interp ease = Interp::Ease,
                      bool unscaled = false, std::function<void()> onComplete = {});
  void Step(float dt);
  bool done() const { return done_; }
  void Update() override;

 private:
  float from_ = 0, to_ = 0, duration_ = 0, t_ = 0;
  Interp ease_ = Interp::Ease;
  bool unscaled_ = false, done_ = false;
  std::function<void(float)> setter_;
  std::function<void()> onComplete_;
};

}  // namespace vx
