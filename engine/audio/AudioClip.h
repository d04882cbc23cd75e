// A sound decoded once (libsndfile: WAV/OGG/FLAC, mono or stereo) into 16-bit samples held in an
// OpenAL buffer. Shared between voices by shared_ptr, so a buffer outlives every voice using it.
// A clip opened on demand (long music loops) is only checked at load; its samples are decoded
// when a voice starts it and dropped when the last voice playing it stops.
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
  // Checks `file` as Load does but decodes nothing until a voice holds it (Acquire).
  static AudioClipPtr Open(const std::filesystem::path& file, std::string* error);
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

  bool OnDemand() const { return !file_.empty(); }
  bool Resident() const { return buffer_ != 0; }  // its samples are in the audio library now

  // Clips holding decoded samples in the audio library and the bytes it keeps for them: what
  // decoded sound costs the RSS. On-demand clips count only while a voice holds them.
  static int LiveCount();
  static long long LiveBytes();

  // The OpenAL buffer, valid only while OpenGeneration() matches; 0 for a silent clip, and for an
  // on-demand clip no voice holds.
  unsigned Buffer() const { return buffer_; }
  std::uint64_t Generation() const { return generation_; }

  // A voice about to play takes a hold (an on-demand clip decodes on the first); Drop gives it
  // back (the last one frees the samples). Plain clips ignore both. Main thread only.
  void Acquire() const;
  void Drop() const;

 private:
  AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames);
  void Upload(std::span<const std::int16_t> interleaved) const;
  void FreeBuffer() const;

  std::string name_;
  std::filesystem::path file_;  // set for an on-demand clip
  mutable int holds_ = 0;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
  mutable unsigned buffer_ = 0;
  mutable std::uint64_t generation_ = 0;
  mutable long long bufferBytes_ = 0;  // as uploaded (mono goes up as two channels)
};

}  // namespace vx
