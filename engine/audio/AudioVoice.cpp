// An AL source set up as a 2D voice: direct channels, relative to the listener at its position,
// so neither distance nor panning alters the level. Settings live here too, so a silent voice
// still answers what it was told.
#include "engine/audio/AudioVoice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace vx {

AudioVoice::AudioVoice() {
  const std::uint64_t generation = AudioDevice::OpenGeneration();
  if (generation == 0) return;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return;  // out of sources: this voice is silent
  source_ = source;
  generation_ = generation;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : source_(std::exchange(other.source_, 0)),
      generation_(std::exchange(other.generation_, 0)),
      clip_(std::move(other.clip_)),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      held_(std::exchange(other.held_, false)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this != &other) {
    Release();
    source_ = std::exchange(other.source_, 0);
    generation_ = std::exchange(other.generation_, 0);
    clip_ = std::move(other.clip_);
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    held_ = std::exchange(other.held_, false);
  }
  return *this;
}

bool AudioVoice::Live() const { return source_ != 0 && generation_ == AudioDevice::OpenGeneration(); }

void AudioVoice::Release() {
  if (Live()) {
    const ALuint source = source_;
    alSourceStop(source);
    alDeleteSources(1, &source);  // detaches the buffer before the clip may go
  }
  source_ = 0;
  generation_ = 0;
  DropHold();
}

void AudioVoice::DropHold() {
  if (!held_) return;
  held_ = false;
  if (clip_) clip_->Drop();
}

void AudioVoice::SetClip(AudioClipPtr clip) {
  if (Live()) {
    alSourceStop(source_);
    // A clip from an earlier device (or a silent one) has no buffer in this device; an on-demand
    // clip is attached only once this voice holds it (Play).
    const bool usable = clip && !clip->OnDemand() && clip->Buffer() != 0 && clip->Generation() == generation_;
    alSourcei(source_, AL_BUFFER, usable ? static_cast<ALint>(clip->Buffer()) : 0);
  }
  DropHold();             // after the source let go of the old buffer
  clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN fails the test: silent
  if (Live()) alSourcef(source_, AL_GAIN, volume_);
}

void AudioVoice::SetPitch(float pitch) {
  pitch_ = pitch > 0.0f ? pitch : 0.0f;  // AL refuses negative pitch (NaN fails the test too)
  if (Live()) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (Live()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Play() {
  if (!Live() || !clip_) return;
  if (clip_->OnDemand() && !held_) {
    clip_->Acquire();
    held_ = true;
    const bool usable = clip_->Buffer() != 0 && clip_->Generation() == generation_;
    alSourcei(source_, AL_BUFFER, usable ? static_cast<ALint>(clip_->Buffer()) : 0);
    if (!usable) {
      DropHold();
      return;
    }
  }
  ALint buffer = 0;
  alGetSourcei(source_, AL_BUFFER, &buffer);
  if (buffer == 0) return;
  // Rewind first: playing a playing source restarts it anyway, a paused one would resume.
  alSourceRewind(source_);
  alSourcePlay(source_);
}

void AudioVoice::Stop() {
  if (Live()) {
    alSourceStop(source_);
    if (held_) alSourcei(source_, AL_BUFFER, 0);  // let go before the samples may be freed
  }
  DropHold();
}

double AudioVoice::PositionSeconds() const {
  if (!IsPlaying()) return 0.0;
  ALfloat seconds = 0.0f;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

bool AudioVoice::IsPlaying() const {
  if (!Live()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace vx
