// AudioSource: the audio player component — one voice on a game object with clip, volume,
// pitch and loop. Playing restarts the clip (a source never overlaps itself). Silent without a
// device, with every setting kept.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace vx {

class AudioSource : public Component {
 public:
  void SetClip(AudioClipPtr clip) { voice_.SetClip(std::move(clip)); }
  const AudioClipPtr& clip() const { return voice_.Clip(); }
  void SetVolume(float volume) { voice_.SetVolume(volume); }  // clamped to 0..1
  float volume() const { return voice_.Volume(); }
  void SetPitch(float pitch) { voice_.SetPitch(pitch); }
  float pitch() const { return voice_.Pitch(); }
  void SetLoop(bool loop) { voice_.SetLoop(loop); }
  bool loop() const { return voice_.Loop(); }
  void Play() { voice_.Play(); }  // from the start
  void Stop() { voice_.Stop(); }
  bool isPlaying() const { return voice_.IsPlaying(); }

  void OnDisable() override { voice_.Stop(); }  // a hidden or removed player falls silent

 private:
  AudioVoice voice_;
};

}  // namespace vx
