// Through the wave driver: a catalogue sound played by name really comes out, at the effects
// volume, and stays silent at volume 0.
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "game/services/SoundFolder.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// Loudness of the samples in [from, to) as a root mean square. Indexes past the end are skipped
// but still count in the divisor, and an empty or reversed range gives 0 instead of dividing by
// zero.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST_F(ServicesTest, PlayedSoundReachesTheOutputAtTheEffectsVolume) {
  const auto out = data_.path() / "mix.wav";
  // Lives outside the block because the clip length is still needed after the device is gone.
  double clipSeconds = 0;
  {
    // The inner scope destroys the device before the file is opened for reading, so the recording
    // is complete by then.
    vx::AudioDevice device({.driver = vx::AudioDriver::Wave, .waveFile = out});
    ASSERT_TRUE(device.IsAvailable()) << device.Error();
    std::vector<Sound> sounds;
    std::string error;
    ASSERT_TRUE(SoundManager::LoadCatalogue(std::filesystem::path(VX_SOURCE_DIR) / "data/sounds.json", SoundFolder(),
                                            sounds, &error))
        << error;
    SoundManager* m = MakeSounds(std::move(sounds));
    Sound* horn = nullptr;
    for (Sound& s : m->sounds)
      if (s.name == "horn") horn = &s;
    ASSERT_TRUE(horn && horn->clip);
    clipSeconds = horn->clip->DurationSeconds();
    // The recording holds the same clip twice, first at volume 0 and then at 1. Waiting for the
    // end of each play keeps the two apart.
    m->SetSfxVolume(0);
    m->PlaySound("horn");
    ASSERT_TRUE(vx::test::WaitFor([&] { return !horn->source->isPlaying(); }, 5s));
    m->SetSfxVolume(1);
    m->PlaySound("horn");
    ASSERT_TRUE(vx::test::WaitFor([&] { return !horn->source->isPlaying(); }, 5s));
    std::this_thread::sleep_for(100ms);
    // The runtime outlives this device, so the manager is switched off while the device still
    // exists.
    m->gameObject()->SetActive(false);
  }
  SF_INFO info{};
  SNDFILE* sf = sf_open(out.c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr);
  std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  sf_readf_float(sf, samples.data(), info.frames);
  sf_close(sf);
  // Samples are interleaved, so a second covers the sample rate times the channels, and the
  // indexes given to Rms count samples, not frames.
  const auto perSecond = static_cast<std::size_t>(info.samplerate * info.channels);
  // Ends the silent stretch at 90 % of the clip, short of the second play. A one-second clip in
  // stereo at 44100 Hz gives 88200 * 0.9 = 79380.
  const auto firstPlay = static_cast<std::size_t>(clipSeconds * 0.9 * static_cast<double>(perSecond));
  EXPECT_LT(Rms(samples, 0, firstPlay), 0.001) << "volume 0 is silent";
  EXPECT_GT(Rms(samples, firstPlay, samples.size()), 0.01) << "volume 1 is heard";
}

}  // namespace
}  // namespace game::test
