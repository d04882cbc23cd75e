// A sound decoded once (libsndfile: WAV/OGG/FLAC, mono or stereo) into 16-bit samples held in an
// OpenAL buffer. Shared between voices by shared_ptr, so a buffer outlives every voice using it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vx {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Decodes `file`; nullptr and *error (naming the file) when it is missing, not a sound, or has
  // more than two channels. Without an open device the clip is decoded and checked but silent.
  static AudioClipPtr Load(const std::filesystem::path& file, std::string* error);
  // A clip of interleaved 16-bit samples (1 or 2 channels); nullptr and *error on bad arguments.
  static AudioClipPtr FromSamples(std::string name, std::span<const std::int16_t> interleaved, int channels,
                                  int sampleRate, std::string* error);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }  // the file name, or the name given
  int Channels() const { return channels_; }          // of the source material: 1 or 2
  int SampleRate() const { return sampleRate_; }
  std::int64_t Frames() const { return frames_; }
  double DurationSeconds() const { return static_cast<double>(frames_) / sampleRate_; }

  // Clips alive in this process and the bytes of their decoded samples (the audio library keeps
  // them in memory): what decoded sound costs the RSS.
  static int LiveCount();
  static long long LiveBytes();

  // The OpenAL buffer, valid only while OpenGeneration() matches; 0 for a silent clip.
  unsigned Buffer() const { return buffer_; }
  std::uint64_t Generation() const { return generation_; }

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames);
  void Upload(std::span<const std::int16_t> interleaved);

  std::string name_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
  unsigned buffer_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace vx
