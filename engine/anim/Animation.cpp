// Animation: a thin owner of one ClipPlayback.
#include "engine/anim/Animation.h"

#include "engine/core/Runtime.h"

namespace vx {

// Picks a clip by name and hands it to the single playback, which LateUpdate advances on scaled or
// unscaled time, so starting a clip replaces the one running.
void Animation::AddClip(ClipPtr clip) { clips_.push_back(std::move(clip)); }

bool Animation::Play(const std::string& name) {
  for (const auto& c : clips_)
    if (name.empty() || c->name() == name) {
      playback_.Start(c, gameObject());
      return true;
    }
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  // playing() is tested first because clip() is null before the first Start and after Stop.
  return playback_.playing() && playback_.clip()->name() == name;
}

void Animation::OnEnable() {
  if (playAutomatically && !clips_.empty()) Play();
}

void Animation::LateUpdate() {
  const TimeState& t = Runtime::Get().time();
  Step(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace vx
