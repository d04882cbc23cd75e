// Voice state under the null driver (real mixing, no output): play, stop, natural end, loop,
// restart from the start, clip changes, and silence without a device.
#include "engine/audio/AudioVoice.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 44100;

AudioClipPtr ToneClip(double seconds) {
  std::string error;
  AudioClipPtr clip = AudioClip::FromSamples("tone", test::Tone(seconds, 440, 0.5, kRate, 1), 1, kRate, &error);
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

class AudioVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_.emplace(AudioDeviceOptions{.driver = AudioDriver::Null});
    ASSERT_TRUE(device_->IsAvailable()) << device_->Error();
  }
  std::optional<AudioDevice> device_;
};

TEST_F(AudioVoiceTest, PlaysUntilStoppedOrTheClipEnds) {
  AudioVoice voice;
  EXPECT_FALSE(voice.IsPlaying());
  voice.Play();  // no clip yet
  EXPECT_FALSE(voice.IsPlaying());

  voice.SetClip(ToneClip(2.0));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  voice.Stop();  // stopping a stopped voice is harmless
  EXPECT_FALSE(voice.IsPlaying());

  voice.SetClip(ToneClip(0.1));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_TRUE(test::WaitFor([&] { return !voice.IsPlaying(); }, 2s)) << "a 0.1 s clip should end by itself";
}

TEST_F(AudioVoiceTest, LoopingVoiceKeepsPlayingPastTheClipsEnd) {
  AudioVoice voice;
  voice.SetClip(ToneClip(0.05));
  voice.SetLoop(true);
  voice.Play();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(voice.IsPlaying());
  voice.SetLoop(false);  // takes effect on the running voice: it ends at the clip's end
  EXPECT_TRUE(test::WaitFor([&] { return !voice.IsPlaying(); }, 2s));
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheBeginning) {
  AudioVoice voice;
  voice.SetClip(ToneClip(3.0));
  voice.Play();
  ASSERT_TRUE(test::WaitFor([&] { return voice.PositionSeconds() > 0.2; }, 2s));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_LT(voice.PositionSeconds(), 0.1);
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsPlayback) {
  AudioVoice voice;
  voice.SetClip(ToneClip(2.0));
  voice.Play();
  voice.SetClip(ToneClip(2.0));
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(nullptr);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, SettingsAreClampedAndKept) {
  struct Case {
    float volumeIn, volumeOut, pitchIn, pitchOut;
  };
  const Case cases[] = {
      {0.46f, 0.46f, 1.1f, 1.1f},
      {0.0f, 0.0f, 0.5f, 0.5f},
      {1.5f, 1.0f, 3.0f, 3.0f},
      {-0.2f, 0.0f, -1.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (bool withDevice : {true, false}) {
    if (!withDevice) device_.reset();
    AudioVoice voice;
    for (const Case& c : cases) {
      voice.SetVolume(c.volumeIn);
      voice.SetPitch(c.pitchIn);
      EXPECT_EQ(voice.Volume(), c.volumeOut) << c.volumeIn << (withDevice ? "" : " without device");
      EXPECT_EQ(voice.Pitch(), c.pitchOut) << c.pitchIn << (withDevice ? "" : " without device");
    }
    voice.SetLoop(true);
    EXPECT_TRUE(voice.Loop());
  }
}

TEST_F(AudioVoiceTest, MovedVoiceKeepsItsSourceAndState) {
  AudioVoice first;
  first.SetClip(ToneClip(2.0));
  first.SetVolume(0.3f);
  first.Play();
  AudioVoice second(std::move(first));
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_EQ(second.Volume(), 0.3f);
  AudioVoice third;
  third = std::move(second);
  EXPECT_TRUE(third.IsPlaying());
  third.Stop();
  EXPECT_FALSE(third.IsPlaying());
}

TEST_F(AudioVoiceTest, VoicesAndClipsOutlivingTheDeviceTurnSilent) {
  auto voice = std::make_unique<AudioVoice>();
  voice->SetClip(ToneClip(2.0));
  voice->Play();
  ASSERT_TRUE(voice->IsPlaying());
  device_.reset();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());

  // A new device must not let old names reach its own sources and buffers.
  device_.emplace(AudioDeviceOptions{.driver = AudioDriver::Null});
  ASSERT_TRUE(device_->IsAvailable());
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());
  AudioVoice fresh;
  fresh.SetClip(voice->Clip());  // clip from the closed device: no buffer here
  fresh.Play();
  EXPECT_FALSE(fresh.IsPlaying());
  voice.reset();
}

TEST(AudioVoiceWithoutDevice, EverythingIsASilentNoOp) {
  ASSERT_EQ(AudioDevice::OpenGeneration(), 0u);
  AudioVoice voice;
  voice.SetClip(ToneClip(1.0));
  voice.SetVolume(0.5f);
  voice.SetLoop(true);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.PositionSeconds(), 0.0);
  EXPECT_EQ(voice.Volume(), 0.5f);
  EXPECT_NE(voice.Clip(), nullptr);
  voice.Stop();
}

TEST(AudioDeviceOptions, DriverNamesParse) {
  EXPECT_EQ(AudioDevice::ParseDriver("default"), AudioDriver::Default);
  EXPECT_EQ(AudioDevice::ParseDriver("null"), AudioDriver::Null);
  EXPECT_EQ(AudioDevice::ParseDriver("wave"), AudioDriver::Wave);
  EXPECT_EQ(AudioDevice::ParseDriver("Null"), std::nullopt);
  EXPECT_EQ(AudioDevice::ParseDriver(""), std::nullopt);
}

TEST(AudioDeviceChoice, TheFirstDriverOfTheProcessSticks) {
  AudioDeviceOptions null{.driver = AudioDriver::Null};
  {
    AudioDevice first(null);
    ASSERT_TRUE(first.IsAvailable()) << first.Error();
    AudioDevice second(null);
    EXPECT_FALSE(second.IsAvailable()) << "only one device at a time";
  }
  AudioDevice wave({.driver = AudioDriver::Wave, .waveFile = "/nonexistent/out.wav"});
  EXPECT_FALSE(wave.IsAvailable());
  EXPECT_NE(wave.Error().find("null"), std::string::npos) << wave.Error();
  EXPECT_EQ(AudioDevice::OpenGeneration(), 0u);
}

}  // namespace
}  // namespace vx
