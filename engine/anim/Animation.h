// Animation: the simple clip player — a set of named clips, "play this one", optionally the
// default clip when the object becomes active.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace vx {

class Animation final : public Component {
 public:
  bool playAutomatically = true;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // The first clip added is the default clip.
  void AddClip(ClipPtr clip);
  // Plays a clip from its start (the default one for an empty name); false when unknown.
  bool Play(const std::string& name = {});
  void Stop() { playback_.Stop(); }
  bool isPlaying() const { return playback_.playing(); }
  bool IsPlaying(const std::string& name) const;
  const ClipPlayback& playback() const { return playback_; }
  void Step(float dt) { playback_.Advance(dt); }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::vector<ClipPtr> clips_;
  ClipPlayback playback_;
};

}  // namespace vx
