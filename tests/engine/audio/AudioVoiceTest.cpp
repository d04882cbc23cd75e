// Voice state under the null driver (real mixing, no output): play, stop, natural end, loop,
// restart from the start, clip changes, and silence without a device.
#include "engine/audio/AudioVoice.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

// Plays generated tones through voices and checks their state against real elapsed time, as the
// null driver mixes at wall-clock pace. The fixture opens a device before each test, and ToneClip
// makes the clips. Clips that must still be playing when checked last seconds; those meant to end
// last a fraction of one and are polled with a limit. Later tests close or replace the device
// under living voices, and the plain tests after them run without the fixture because they need no
// device open at the start.
constexpr int kRate = 44100;

// Uses EXPECT because the fatal ASSERT macros work only in functions returning void. On failure
// the caller gets a null clip and the test goes on, already marked as failed.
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
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests need not check
    // the device again.
    ASSERT_TRUE(device_->IsAvailable()) << device_->Error();
  }
  // Optional so that a test can close the device early and open another. Voices local to a test
  // body are destroyed before this member is.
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
  // The limit is far above the clip's 0.1 s, to allow for a slow machine.
  EXPECT_TRUE(test::WaitFor([&] { return !voice.IsPlaying(); }, 2s)) << "a 0.1 s clip should end by itself";
}

TEST_F(AudioVoiceTest, LoopingVoiceKeepsPlayingPastTheClipsEnd) {
  AudioVoice voice;
  voice.SetClip(ToneClip(0.05));
  voice.SetLoop(true);
  voice.Play();
  // Long enough for about six passes of the 0.05 s clip, so a voice that ignored the loop flag
  // would have ended.
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(voice.IsPlaying());
  voice.SetLoop(false);  // takes effect on the running voice: it ends at the clip's end
  EXPECT_TRUE(test::WaitFor([&] { return !voice.IsPlaying(); }, 2s));
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheBeginning) {
  AudioVoice voice;
  voice.SetClip(ToneClip(3.0));
  voice.Play();
  // The position must be well past the 0.1 s bound below, or a Play that did not rewind would go
  // unnoticed.
  ASSERT_TRUE(test::WaitFor([&] { return voice.PositionSeconds() > 0.2; }, 2s));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_LT(voice.PositionSeconds(), 0.1);
}

TEST_F(AudioVoiceTest, ChangingTheClipStopsPlayback) {
  AudioVoice voice;
  voice.SetClip(ToneClip(2.0));
  voice.Play();
  // The new clip sounds the same but is another object, and setting it still stops the voice.
  voice.SetClip(ToneClip(2.0));
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(nullptr);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

// An on-demand clip costs memory only while some voice plays it, however its voices end.
TEST_F(AudioVoiceTest, OnDemandClipIsHeldOnlyWhilePlayed) {
  test::TempFolder tmp;
  const auto file = tmp.path() / "loop.wav";
  ASSERT_TRUE(test::WriteSound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate, test::Tone(0.5, 440, 0.5, kRate, 1)));
  std::string error;
  const AudioClipPtr clip = AudioClip::Open(file, &error);
  ASSERT_NE(clip, nullptr) << error;
  // The total covers all clips, so the checks compare against this starting value. It is taken
  // after Open, which has decoded nothing yet.
  const long long before = AudioClip::LiveBytes();
  // 0.5 s at 44100 Hz is 22050 frames; two channels of two bytes each make 88200 bytes.
  const long long uploaded = clip->Frames() * 2 * 2;  // mono goes up as 16-bit stereo
  auto resident = [&] { return clip->Buffer() != 0; };

  struct Ending {
    const char* name;
    std::function<void(std::optional<AudioVoice>&)> end;
  };
  // Each way receives the optional itself, not the voice, so that it can also destroy the voice.
  const std::vector<Ending> endings = {
      {"Stop", [](std::optional<AudioVoice>& v) { v->Stop(); }},
      {"another clip", [](std::optional<AudioVoice>& v) { v->SetClip(nullptr); }},
      {"voice destroyed", [](std::optional<AudioVoice>& v) { v.reset(); }},
      {"voice moved away and destroyed", [](std::optional<AudioVoice>& v) {
         // The hold passes to the new voice. Destroying the emptied one must not drop it a second
         // time, and the clip is let go when this local ends with the lambda.
         AudioVoice other = std::move(*v);
         v.reset();
       }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    // A new pair for each ending, as some of the endings leave the first voice destroyed.
    std::optional<AudioVoice> a(std::in_place), b(std::in_place);
    a->SetClip(clip);
    // Looping keeps the voice from ending by itself during the checks, which would drop the hold
    // too early.
    a->SetLoop(true);
    b->SetClip(clip);
    EXPECT_FALSE(resident()) << "a clip given to a voice is not decoded before it plays";
    a->Play();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(resident());
    EXPECT_EQ(AudioClip::LiveBytes(), before + uploaded);
    // If a restart took a second hold, the single ending below would leave the buffer in place and
    // fail the check.
    a->Play();  // a restart keeps the one hold
    b->Play();  // a second voice shares the decoded samples
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(AudioClip::LiveBytes(), before + uploaded);
    // The clip is now held by the first voice alone, so the ending that follows is the one that
    // must free it.
    b->Stop();
    EXPECT_TRUE(a->IsPlaying()) << "the other voice's stop must not take the samples away";
    EXPECT_TRUE(resident());
    e.end(a);
    EXPECT_FALSE(resident());
    EXPECT_EQ(AudioClip::LiveBytes(), before);
  }
  // Played again after being dropped: decoded anew and heard.
  AudioVoice again;
  again.SetClip(clip);
  again.Play();
  EXPECT_TRUE(again.IsPlaying());
  EXPECT_TRUE(test::WaitFor([&] { return again.PositionSeconds() > 0.05; }, 2s));
}

TEST_F(AudioVoiceTest, SettingsAreClampedAndKept) {
  struct Case {
    float volumeIn, volumeOut, pitchIn, pitchOut;
  };
  // Volume is held to 0..1, so 1.5 becomes 1. Pitch is cut off below 0, while 3 passes unchanged.
  // NaN has to become 0 in both; it compares false with every bound, so a plain range test can let
  // it through.
  const Case cases[] = {
      {0.46f, 0.46f, 1.1f, 1.1f},
      {0.0f, 0.0f, 0.5f, 0.5f},
      {1.5f, 1.0f, 3.0f, 3.0f},
      {-0.2f, 0.0f, -1.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  // The device case comes first because the second pass closes the fixture's device and does not
  // reopen it.
  for (bool withDevice : {true, false}) {
    if (!withDevice) device_.reset();
    AudioVoice voice;
    for (const Case& c : cases) {
      voice.SetVolume(c.volumeIn);
      voice.SetPitch(c.pitchIn);
      // Exact comparison is right here, since a value within range must come back unchanged.
      EXPECT_EQ(voice.Volume(), c.volumeOut) << c.volumeIn << (withDevice ? "" : " without device");
      EXPECT_EQ(voice.Pitch(), c.pitchOut) << c.pitchIn << (withDevice ? "" : " without device");
    }
    voice.SetLoop(true);
    EXPECT_TRUE(voice.Loop());
  }
}

// Covers both move construction and move assignment while a sound is playing: the playback goes
// with the voice and is not restarted by a new Play.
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
  // The voice is on the heap so that it outlives this device and can later be destroyed at a
  // chosen moment.
  device_.reset();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());

  // A new device must not let old names reach its own sources and buffers.
  device_.emplace(AudioDeviceOptions{.driver = AudioDriver::Null});
  ASSERT_TRUE(device_->IsAvailable());
  // OpenAL names are plain integers that another device may hand out again, so the voice's old
  // source must count as dead even though a device is open.
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());
  AudioVoice fresh;
  // This voice was created under the new device, so here only the clip is out of date.
  fresh.SetClip(voice->Clip());  // clip from the closed device: no buffer here
  fresh.Play();
  EXPECT_FALSE(fresh.IsPlaying());
  // Destroyed while the new device is open: letting go of the old source must not fail or disturb
  // the device now in use.
  voice.reset();
}

// Settings and the clip are stored although nothing can sound, so callers need no separate path
// for a machine without audio.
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
  // Names are matched with their case, and an unknown one yields no value instead of falling back
  // to the default driver.
  EXPECT_EQ(AudioDevice::ParseDriver("Null"), std::nullopt);
  EXPECT_EQ(AudioDevice::ParseDriver(""), std::nullopt);
}

// The block closes the first device before the wave driver is requested, so that request is
// refused for the driver already chosen and not because a device is still open.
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
  // The message must name the driver in force, which tells this refusal apart from a failure to
  // write the output file.
  EXPECT_NE(wave.Error().find("null"), std::string::npos) << wave.Error();
  // Refused devices must not count as open.
  EXPECT_EQ(AudioDevice::OpenGeneration(), 0u);
}

}  // namespace
}  // namespace vx
