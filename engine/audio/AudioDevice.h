// The process's one OpenAL Soft device and context. Driver choice: the real device, the null
// backend (headless) or the wave writer (headless, mixed output to a .wav file for tests).
// Without a device everything in audio/ stays usable and silent: the game never needs sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

enum class AudioDriver { Default, Null, Wave };

struct AudioDeviceOptions {
  AudioDriver driver = AudioDriver::Default;
  // Wave only: where the mixed output goes (complete once the device closes); OpenAL's config
  // for it is written beside it as <waveFile>.alsoft.conf.
  std::filesystem::path waveFile;
};

class AudioDevice {
 public:
  // Opens the device and makes its context current; failures leave it unavailable (see Error()).
  // OpenAL Soft picks its backend once per process, so every device after the first must ask for
  // the same driver (and wave file); a different one stays unavailable. One device open at a time.
  explicit AudioDevice(const AudioDeviceOptions& options);
  // Closes the device; clips and voices still alive turn silent, later ones are silent.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsAvailable() const { return available_; }
  // Why the device is unavailable; empty when it is available.
  const std::string& Error() const { return error_; }
  AudioDriver Driver() const { return driver_; }

  // "default", "null" or "wave" (the --audio option); nullopt for anything else.
  static std::optional<AudioDriver> ParseDriver(std::string_view name);

  // Nonzero while an available device is open; a new value for every open, so clips and voices
  // made under an earlier device can tell that their OpenAL names are no longer valid.
  static std::uint64_t OpenGeneration();

 private:
  bool Open(const AudioDeviceOptions& options);

  AudioDriver driver_;
  bool available_ = false;
  std::string error_;
  void* device_ = nullptr;   // ALCdevice*, kept opaque so AL headers stay out of this header
  void* context_ = nullptr;  // ALCcontext*
};

}  // namespace vx
