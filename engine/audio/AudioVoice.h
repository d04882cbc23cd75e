// One OpenAL source playing one clip, with volume, pitch and loop: the part of an audio player
// a component wraps. Sounds are non-spatial (direct to the speakers). Silent without a device.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace vx {

class AudioVoice {
 public:
  // Takes an OpenAL source from the open device; with none, the voice keeps its settings silently.
  AudioVoice();
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Stops playback and uses `clip` (nullptr: none) from the next Play().
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return clip_; }

  // Gain, clamped to 0..1 (NaN: 0); 0 is silent.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // Playback speed and pitch factor; 1 is as recorded. Negative values are taken as 0.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  // A looping voice repeats its clip until Stop().
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }

  // Starts the clip from its beginning, also when it is playing already (never overlaps itself).
  // An on-demand clip is decoded here if no other voice holds it, and held until Stop(), a
  // clip change or the voice's end (also after a non-looping clip ran out).
  void Play();
  void Stop();
  // True from Play() until the clip ends (never, when looping) or Stop(); false when silent.
  bool IsPlaying() const;
  // Seconds into the clip while playing; 0 otherwise.
  double PositionSeconds() const;

 private:
  bool Live() const;  // the source exists in the currently open device
  void Release();
  void DropHold();

  unsigned source_ = 0;
  std::uint64_t generation_ = 0;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool held_ = false;  // this voice holds clip_'s on-demand samples
};

}  // namespace vx
