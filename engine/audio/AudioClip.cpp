// Decoding through libsndfile and upload into an AL buffer. Mono material is uploaded as two
// identical channels: voices play with direct channels (no panning), so a mono sound comes out at
// its own level on both speakers instead of at a pan law's -3 dB.
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <atomic>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace vx {
namespace {

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

// Opens `file` and checks its shape; nullptr and *error when it is not a usable sound.
SNDFILE* OpenChecked(const std::filesystem::path& file, SF_INFO& info, std::string* error) {
  info = SF_INFO{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (sf == nullptr) {
    SetError(error, "cannot load sound '" + file.string() + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    sf_close(sf);
    SetError(error, "cannot load sound '" + file.string() + "': " + std::to_string(info.channels) +
                        " channels (1 or 2 supported)");
    return nullptr;
  }
  return sf;
}

// Decodes all of `sf` (closing it) into `samples`; false and *error when nothing came out.
bool DecodeAll(SNDFILE* sf, const SF_INFO& info, const std::filesystem::path& file, std::vector<std::int16_t>& samples,
               std::string* error) {
  samples.assign(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels), 0);
  const sf_count_t read = sf_readf_short(sf, samples.data(), info.frames);
  const int decodeError = sf_error(sf);
  const std::string decodeMessage = sf_strerror(sf);
  sf_close(sf);
  if (decodeError != SF_ERR_NO_ERROR || read <= 0) {
    SetError(error, "cannot load sound '" + file.string() + "': " + (read <= 0 ? "no samples" : decodeMessage));
    return false;
  }
  samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
  return true;
}

}  // namespace

namespace {
std::atomic<int> gLiveClips{0};
std::atomic<long long> gLiveBytes{0};
}  // namespace

int AudioClip::LiveCount() { return gLiveClips.load(); }
long long AudioClip::LiveBytes() { return gLiveBytes.load(); }

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

AudioClip::~AudioClip() { FreeBuffer(); }

void AudioClip::FreeBuffer() const {
  if (buffer_ == 0) return;
  --gLiveClips;
  gLiveBytes -= bufferBytes_;
  bufferBytes_ = 0;
  // Buffers of a closed device went with it; their names may be reused by a newer device.
  if (generation_ == AudioDevice::OpenGeneration()) {
    const ALuint buffer = buffer_;
    alDeleteBuffers(1, &buffer);
  }
  buffer_ = 0;
  generation_ = 0;
}

void AudioClip::Acquire() const {
  if (!OnDemand()) return;
  ++holds_;
  // A buffer of a closed device is gone: decode again for the open one.
  if (buffer_ != 0 && generation_ != AudioDevice::OpenGeneration()) FreeBuffer();
  if (buffer_ != 0 || AudioDevice::OpenGeneration() == 0) return;
  SF_INFO info{};
  std::vector<std::int16_t> samples;
  SNDFILE* sf = OpenChecked(file_, info, nullptr);
  // A file changed since it was opened stays silent rather than playing something else.
  if (sf == nullptr) return;
  if (info.channels != channels_ || info.samplerate != sampleRate_) {
    sf_close(sf);
    return;
  }
  if (DecodeAll(sf, info, file_, samples, nullptr)) Upload(samples);
}

void AudioClip::Drop() const {
  if (!OnDemand() || holds_ == 0) return;
  if (--holds_ == 0) FreeBuffer();
}

void AudioClip::Upload(std::span<const std::int16_t> interleaved) const {
  const std::uint64_t generation = AudioDevice::OpenGeneration();
  if (generation == 0 || interleaved.empty()) return;
  std::vector<std::int16_t> stereo;
  if (channels_ == 1) {
    stereo.reserve(interleaved.size() * 2);
    for (std::int16_t s : interleaved) stereo.insert(stereo.end(), {s, s});
    interleaved = stereo;
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_STEREO16, interleaved.data(), static_cast<ALsizei>(interleaved.size_bytes()),
               sampleRate_);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return;  // stays a silent clip; the caller's sound is not worth failing for
  }
  buffer_ = buffer;
  generation_ = generation;
  bufferBytes_ = static_cast<long long>(interleaved.size_bytes());
  ++gLiveClips;
  gLiveBytes += bufferBytes_;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const std::int16_t> interleaved, int channels,
                                    int sampleRate, std::string* error) {
  if (channels != 1 && channels != 2) {
    SetError(error, "clip '" + name + "': " + std::to_string(channels) + " channels (1 or 2 supported)");
    return nullptr;
  }
  if (sampleRate <= 0 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
    SetError(error, "clip '" + name + "': bad sample rate or sample count");
    return nullptr;
  }
  const auto frames = static_cast<std::int64_t>(interleaved.size() / static_cast<std::size_t>(channels));
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
  clip->Upload(interleaved);
  return clip;
}

AudioClipPtr AudioClip::Load(const std::filesystem::path& file, std::string* error) {
  SF_INFO info{};
  SNDFILE* sf = OpenChecked(file, info, error);
  if (sf == nullptr) return nullptr;
  std::vector<std::int16_t> samples;
  if (!DecodeAll(sf, info, file, samples, error)) return nullptr;
  return FromSamples(file.filename().string(), samples, info.channels, info.samplerate, error);
}

AudioClipPtr AudioClip::Open(const std::filesystem::path& file, std::string* error) {
  SF_INFO info{};
  SNDFILE* sf = OpenChecked(file, info, error);
  if (sf == nullptr) return nullptr;
  // Decoding the start proves the data is readable, as Load would, without keeping it.
  std::int16_t probe[256];
  const sf_count_t read = sf_readf_short(sf, probe, static_cast<sf_count_t>(std::size(probe)) / info.channels);
  const int decodeError = sf_error(sf);
  const std::string decodeMessage = sf_strerror(sf);
  sf_close(sf);
  if (decodeError != SF_ERR_NO_ERROR || read <= 0 || info.frames <= 0 || info.samplerate <= 0) {
    SetError(error, "cannot load sound '" + file.string() + "': " + (read <= 0 ? "no samples" : decodeMessage));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(file.filename().string(), info.channels, info.samplerate, info.frames));
  clip->file_ = file;
  return clip;
}

}  // namespace vx
