// AnimationClip: sampling of one track.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace vx {

// Turns keyed tracks into values at a given time. AddTrack and AddEvent keep keys and events
// sorted by time, which the binary search in Sample and the last-key lookup in length() rely on.
float AnimationTrack::Sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two checks above leave t strictly between the first and last key times, so both neighbours
  // exist.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1;
  switch (a.interp) {
    case Interp::Step: return a.value;
    // With u = 0.25 this gives 0.0625 * 2.5 = 0.15625, a slow start.
    case Interp::Ease: u = u * u * (3 - 2 * u); break;
    case Interp::Linear: break;
  }
  return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::AddTrack(std::string path, PropertySetter setter, std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back({std::move(path), std::move(setter), std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> fn) {
  events_.push_back({time, std::move(fn)});
  // Stable, so events at equal times run in the order they were added.
  std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return *this;
}

float AnimationClip::length() const {
  if (length_ >= 0) return length_;
  float l = 0;
  for (const auto& t : tracks_)
    if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
  for (const auto& e : events_) l = std::max(l, e.time);
  return l;
}

}  // namespace vx
