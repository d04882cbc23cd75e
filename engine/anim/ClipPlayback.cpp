// ClipPlayback: the clip is held by shared pointer, so an event that replaces the animator's
// clips while it runs cannot pull the clip from under the loop.
#include "engine/anim/ClipPlayback.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace vx {

void ClipPlayback::Start(ClipPtr clip, GameObject* root) {
  clip_ = std::move(clip);
  time_ = 0;
  finished_ = false;
  targets_.clear();
  if (!clip_) return;
  for (const auto& t : clip_->tracks())
    targets_.push_back(t.path.empty() ? root : (root ? root->FindChild(t.path) : nullptr));
  ClipPtr keep = clip_;
  Apply();
  FireBetween(0, 0, true);
  if (clip_ == keep && clip_->wrap() == WrapMode::Once && clip_->length() <= 0) finished_ = true;
}

float ClipPlayback::normalizedTime() const {
  if (!clip_) return 0;
  float l = clip_->length();
  return l > 0 ? time_ / l : 1;
}

void ClipPlayback::FireBetween(float from, float to, bool includeFrom) {
  ClipPtr keep = clip_;
  for (const auto& e : keep->events())
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to && e.fn) {
      e.fn();
      if (clip_ != keep) return;  // the event started another clip
    }
}

void ClipPlayback::Advance(float dt) {
  if (!clip_ || finished_ || dt <= 0) return;
  ClipPtr keep = clip_;
  float len = clip_->length();
  float prev = time_;
  float next = time_ + dt;
  if (clip_->wrap() == WrapMode::Once || len <= 0) {
    if (next >= len) {
      next = len;
      finished_ = true;
    }
    time_ = next;
    Apply();
    FireBetween(prev, next, false);
    return;
  }
  // Looping: every cycle boundary passed runs the cycle's events.
  time_ = std::fmod(next, len);
  Apply();
  float from = prev;
  while (next > len && clip_ == keep) {
    FireBetween(from, len, false);
    next -= len;
    from = 0;
    if (clip_ == keep) FireBetween(0, 0, true);
  }
  if (clip_ == keep) FireBetween(from, next, false);
}

void ClipPlayback::Apply() {
  const auto& tracks = clip_->tracks();
  for (size_t i = 0; i < tracks.size() && i < targets_.size(); ++i)
    if (GameObject* go = targets_[i].Get(); go && tracks[i].setter) tracks[i].setter(go, tracks[i].Sample(time_));
}

}  // namespace vx
