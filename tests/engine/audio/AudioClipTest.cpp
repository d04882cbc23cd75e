// Clip loading: each supported container decodes with its shape intact; bad files fail with a
// message naming the file; without a device clips still load, silently.
#include "engine/audio/AudioClip.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/storage/AtomicFile.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Writes small sound files into a temporary folder, or passes samples directly, and checks what
// the clip loaders return for them. Good input must keep its channels, rate and length, both when
// decoded at once by Load and when opened by Open, which has no buffer until Acquire. Bad input
// must give a null clip and an error text. Each test that needs a device opens its own on the null
// driver and closes it on leaving, which the last test relies on when it asserts that none is
// open.
struct GoodFile {
  const char* name;
  int format;
  int channels;
  int rate;
};

const std::vector<GoodFile> kGoodFiles = {
    {"mono16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
    {"stereo_float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 22050},
    {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 48000},
    {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100},
};

class AudioClipTest : public ::testing::Test {
 protected:
  test::TempFolder tmp_;
};

TEST_F(AudioClipTest, LoadsEachFormatWithItsShape) {
  AudioDevice device({.driver = AudioDriver::Null});
  ASSERT_TRUE(device.IsAvailable()) << device.Error();
  for (const GoodFile& f : kGoodFiles) {
    SCOPED_TRACE(f.name);
    const fs::path file = tmp_.path() / f.name;
    ASSERT_TRUE(test::WriteSound(file, f.format, f.channels, f.rate, test::Tone(0.25, 440, 0.5, f.rate, f.channels)));
    std::string error;
    const AudioClipPtr clip = AudioClip::Load(file, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), f.name);
    EXPECT_EQ(clip->Channels(), f.channels);
    EXPECT_EQ(clip->SampleRate(), f.rate);
    // The tone is cut to whole frames, so 0.25 s at 22050 Hz is 5512 frames, slightly short; the
    // tolerance covers this.
    EXPECT_NEAR(clip->DurationSeconds(), 0.25, 0.01);
    EXPECT_NE(clip->Buffer(), 0u);
    // The clip carries the generation of the device that was open when its buffer was made, which
    // ties the buffer to that device.
    EXPECT_EQ(clip->Generation(), AudioDevice::OpenGeneration());
    // Opened on demand: the same shape, nothing decoded until a voice holds it.
    const AudioClipPtr lazy = AudioClip::Open(file, &error);
    ASSERT_NE(lazy, nullptr) << error;
    EXPECT_TRUE(lazy->OnDemand());
    EXPECT_EQ(lazy->Channels(), f.channels);
    EXPECT_EQ(lazy->SampleRate(), f.rate);
    // The length is known before anything is decoded and must agree with the fully loaded clip.
    EXPECT_EQ(lazy->Frames(), clip->Frames());
    EXPECT_EQ(lazy->Buffer(), 0u);
    // Holds are counted by Acquire and Drop in pairs: the first hold brings the buffer into being,
    // and dropping the last one gives it up again.
    lazy->Acquire();
    EXPECT_NE(lazy->Buffer(), 0u);
    lazy->Drop();
    EXPECT_EQ(lazy->Buffer(), 0u);
  }
}

TEST_F(AudioClipTest, BadFilesFailWithAMessageNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // nothing: the file does not exist
  };
  // The last case is a well-formed WAV file that is refused for its channel count; the others are
  // absent, unreadable as sound or not a file.
  const std::vector<Case> cases = {
      {"missing.wav", nullptr},
      {"garbage.wav", [](const fs::path& p) { WriteFileAtomic(p, "RIFF this is not really a wave file", nullptr); }},
      {"empty.ogg", [](const fs::path& p) { WriteFileAtomic(p, "", nullptr); }},
      {"folder.wav", [](const fs::path& p) { fs::create_directories(p); }},
      {"three_channels.wav",
       [](const fs::path& p) { test::WriteSound(p, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 8000, test::Tone(0.1, 440, 0.5, 8000, 3)); }},
  };
  AudioDevice device({.driver = AudioDriver::Null});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = tmp_.path() / c.name;
    if (c.make) c.make(file);
    // Open has to find the same faults as Load at once, even though it puts off decoding until a
    // voice plays.
    for (auto load : {&AudioClip::Load, &AudioClip::Open}) {
      // Fresh for each loader, so a message left by Load cannot satisfy the check on Open.
      std::string error;
      EXPECT_EQ(load(file, &error), nullptr);
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
  }
}

TEST_F(AudioClipTest, FromSamplesChecksItsArguments) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> samples;
    int channels;
    int rate;
    bool ok;
  };
  // Samples are interleaved and must fill whole frames: three samples for two channels leave half
  // a frame over. The five-channel case does divide evenly, so it fails on the channel count
  // alone.
  const std::vector<Case> cases = {
      {"mono", {1, 2, 3}, 1, 8000, true},
      {"stereo", {1, 2, 3, 4}, 2, 8000, true},
      {"odd count for stereo", {1, 2, 3}, 2, 8000, false},
      {"no channels", {1, 2}, 0, 8000, false},
      {"five channels", {1, 2, 3, 4, 5}, 5, 8000, false},
      {"zero rate", {1, 2}, 1, 0, false},
  };
  AudioDevice device({.driver = AudioDriver::Null});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const AudioClipPtr clip = AudioClip::FromSamples(c.name, c.samples, c.channels, c.rate, &error);
    EXPECT_EQ(clip != nullptr, c.ok) << error;
    if (clip) {
      EXPECT_EQ(clip->Frames(), static_cast<std::int64_t>(c.samples.size()) / c.channels);
      EXPECT_NE(clip->Buffer(), 0u);
    } else {
      // There is no file path here, so the message has to carry the name passed in.
      EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
  }
}

TEST_F(AudioClipTest, WithoutADeviceClipsLoadButAreSilent) {
  // Fatal, since a device still open would give the clip a buffer and make the test meaningless.
  ASSERT_EQ(AudioDevice::OpenGeneration(), 0u);
  const fs::path file = tmp_.path() / "tone.wav";
  ASSERT_TRUE(test::WriteSound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, test::Tone(0.5, 440, 0.5, 8000, 1)));
  std::string error;
  const AudioClipPtr clip = AudioClip::Load(file, &error);
  ASSERT_NE(clip, nullptr) << error;
  // 0.5 s at 8000 Hz. The file is still read and measured; only the buffer is left out.
  EXPECT_EQ(clip->Frames(), 4000);
  EXPECT_EQ(clip->Buffer(), 0u);
  // A missing file stays an error without a device, so silence does not hide a bad path.
  EXPECT_EQ(AudioClip::Load(tmp_.path() / "missing.wav", &error), nullptr);
}

}  // namespace
}  // namespace vx
