// Backend selection for OpenAL Soft 1.19: ALSOFT_DRIVERS picks the backend and ALSOFT_CONF adds a
// config file (wave writer target, no HRTF/limiter so levels stay exact). Both are read once, on
// the library's first call, which is why the first device fixes the driver for the process.
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <iostream>

#include "engine/storage/AtomicFile.h"

namespace vx {
namespace {

struct ProcessState {
  std::optional<AudioDriver> driverFixed;  // backend chosen by the first open of the process
  std::filesystem::path waveFileFixed;
  std::uint64_t generation = 0;  // current open device; 0 when none
  std::uint64_t nextGeneration = 1;
  bool deviceExists = false;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

const char* DriverName(AudioDriver driver) {
  switch (driver) {
    case AudioDriver::Default: return "default";
    case AudioDriver::Null: return "null";
    case AudioDriver::Wave: return "wave";
  }
  return "?";
}

// Sets up the environment OpenAL Soft reads on its first call.
bool PrepareBackend(const AudioDeviceOptions& options, std::string* error) {
  switch (options.driver) {
    case AudioDriver::Default: return true;  // leave ALSOFT_DRIVERS to the user
    case AudioDriver::Null: ::setenv("ALSOFT_DRIVERS", "null", 1); return true;
    case AudioDriver::Wave: {
      if (options.waveFile.empty()) {
        *error = "the wave driver needs a wave file";
        return false;
      }
      std::filesystem::path conf = options.waveFile;
      conf += ".alsoft.conf";
      // Unprocessed output: no HRTF, no limiter, no dither, so a test can check exact levels.
      const std::string text = "[general]\nhrtf = false\noutput-limiter = false\ndither = false\n"
                               "channels = stereo\nfrequency = 44100\n[wave]\nfile = " +
                               options.waveFile.string() + "\n";
      if (!WriteFileAtomic(conf, text, error)) return false;
      ::setenv("ALSOFT_DRIVERS", "wave", 1);
      ::setenv("ALSOFT_CONF", conf.c_str(), 1);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<AudioDriver> AudioDevice::ParseDriver(std::string_view name) {
  for (AudioDriver driver : {AudioDriver::Default, AudioDriver::Null, AudioDriver::Wave}) {
    if (name == DriverName(driver)) return driver;
  }
  return std::nullopt;
}

std::uint64_t AudioDevice::OpenGeneration() { return State().generation; }

AudioDevice::AudioDevice(const AudioDeviceOptions& options) : driver_(options.driver) {
  available_ = Open(options);
  if (!available_) std::cerr << "[audio] no sound (" << DriverName(driver_) << " driver): " << error_ << '\n';
}

bool AudioDevice::Open(const AudioDeviceOptions& options) {
  ProcessState& state = State();
  if (state.deviceExists) {
    error_ = "another audio device is already open";
    return false;
  }
  if (state.driverFixed) {
    if (*state.driverFixed != options.driver ||
        (options.driver == AudioDriver::Wave && state.waveFileFixed != options.waveFile)) {
      error_ = std::string("OpenAL already runs with the ") + DriverName(*state.driverFixed) +
               " driver in this process";
      return false;
    }
  } else {
    if (!PrepareBackend(options, &error_)) return false;
    state.driverFixed = options.driver;
    state.waveFileFixed = options.waveFile;
  }

  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error_ = "alcOpenDevice failed";
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    error_ = "cannot create an OpenAL context (ALC error " + std::to_string(alcGetError(device)) + ")";
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  state.deviceExists = true;
  state.generation = state.nextGeneration++;
  return true;
}

AudioDevice::~AudioDevice() {
  if (!available_) return;
  ProcessState& state = State();
  state.generation = 0;
  state.deviceExists = false;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

}  // namespace vx
