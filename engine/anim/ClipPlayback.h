// ClipPlayback: plays one clip on one object — the time, the events passed since the last
// step, the sampled values. Shared by Animator and Animation.
#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace vx {

class ClipPlayback {
 public:
  // Starts at time 0: applies the values at 0 and runs the events at time 0.
  void Start(ClipPtr clip, GameObject* root);
  // Advances by dt seconds: runs the events passed (in time order), then applies the values.
  void Advance(float dt);
  void Stop() { clip_.reset(); }

  bool playing() const { return clip_ != nullptr && !finished_; }
  bool finished() const { return finished_; }  // a Once clip reached its end
  float time() const { return time_; }
  float normalizedTime() const;
  const AnimationClip* clip() const { return clip_.get(); }

 private:
  void FireBetween(float from, float to, bool includeFrom);  // events in (from, to]
  void Apply();
  ClipPtr clip_;
  std::vector<Ref<GameObject>> targets_;  // per track
  float time_ = 0;
  bool finished_ = false;
};

}  // namespace vx
