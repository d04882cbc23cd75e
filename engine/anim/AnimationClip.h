// AnimationClip: keyframed float tracks applied through setters to objects below the animated
// one (by child path), events at clip times, and the wrap mode. Built in code.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class GameObject;

enum class Interp { Linear, Ease, Step };  // how a key goes on to the next one
enum class WrapMode { Once, Loop };

struct Keyframe {
  float time = 0;
  float value = 0;
  Interp interp = Interp::Linear;
};

// Applies a sampled value to an object (see AnimTracks for the engine's properties).
using PropertySetter = std::function<void(GameObject* target, float value)>;

struct AnimationTrack {
  std::string path;  // child path below the animated object; empty: the object itself
  PropertySetter setter;
  std::vector<Keyframe> keys;  // sorted by time
  float Sample(float t) const;  // holds the first/last value outside the keys
};

struct AnimationEvent {
  float time = 0;
  std::function<void()> fn;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Once)
      : name_(std::move(name)), wrap_(wrap) {}

  AnimationClip& AddTrack(std::string path, PropertySetter setter, std::vector<Keyframe> keys);
  // Runs fn when playback passes `time` (once per loop cycle for looping clips).
  AnimationClip& AddEvent(float time, std::function<void()> fn);
  // The clip's length; by default the time of the last key or event.
  void SetLength(float seconds) { length_ = seconds; }
  float length() const;

  const std::string& name() const { return name_; }
  WrapMode wrap() const { return wrap_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  WrapMode wrap_;
  float length_ = -1;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace vx
