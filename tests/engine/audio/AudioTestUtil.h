// Helpers for audio tests: tones, sound files written through libsndfile, and waiting on a
// voice in real time (OpenAL Soft's null and wave backends mix at wall-clock pace).
#pragma once

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// A sine of `seconds` at `amplitude` (0..1 of full scale), the same on every channel.
inline std::vector<std::int16_t> Tone(double seconds, double hz, double amplitude, int rate, int channels) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
  }
  return samples;
}

// Writes `samples` (interleaved 16-bit) as `format` (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16).
inline bool WriteSound(const std::filesystem::path& file, int format, int channels, int rate,
                       const std::vector<std::int16_t>& samples) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
  if (sf == nullptr) return false;
  const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
  const bool ok = sf_writef_short(sf, samples.data(), frames) == frames;
  return sf_close(sf) == 0 && ok;
}

// Polls `done` until it holds or `limit` passes; true when it held.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace vx::test
