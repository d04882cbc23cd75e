// The wave writer backend really carries sound: a tone played through a voice comes out in the
// written file at amplitude × volume, a voice at volume 0 adds nothing, and a looping clip opened
// on demand sounds without a gap from its Play to its Stop.
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

using namespace std::chrono_literals;

struct LoudRun {
  double seconds;
  double rmsLeft;   // over the run's inner windows, away from its edges
  double rmsRight;
  double minRms;    // the quietest inner window of either channel: a gap shows here
};

// Splits the file into 10 ms windows and returns the runs of windows louder than -40 dBFS.
std::vector<LoudRun> LoudRuns(const std::vector<float>& stereo, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate) / 100;
  std::vector<std::vector<double>> runsLeft, runsRight;
  bool inRun = false;
  for (std::size_t start = 0; start + window <= stereo.size() / 2; start += window) {
    double sumL = 0, sumR = 0;
    for (std::size_t i = start; i < start + window; ++i) {
      sumL += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
      sumR += static_cast<double>(stereo[2 * i + 1]) * stereo[2 * i + 1];
    }
    const double rmsL = std::sqrt(sumL / static_cast<double>(window));
    const double rmsR = std::sqrt(sumR / static_cast<double>(window));
    const bool loud = std::max(rmsL, rmsR) > 0.01;
    if (loud && !inRun) {
      runsLeft.emplace_back();
      runsRight.emplace_back();
    }
    if (loud) {
      runsLeft.back().push_back(rmsL);
      runsRight.back().push_back(rmsR);
    }
    inRun = loud;
  }
  std::vector<LoudRun> runs;
  for (std::size_t r = 0; r < runsLeft.size(); ++r) {
    const std::vector<double>& l = runsLeft[r];
    const std::vector<double>& rr = runsRight[r];
    double sumL = 0, sumR = 0, minRms = 1e9;
    std::size_t n = 0;
    for (std::size_t i = 2; i + 2 < l.size(); ++i, ++n) {
      sumL += l[i];
      sumR += rr[i];
      minRms = std::min({minRms, l[i], rr[i]});
    }
    runs.push_back({static_cast<double>(l.size()) / 100.0, n ? sumL / static_cast<double>(n) : 0.0,
                    n ? sumR / static_cast<double>(n) : 0.0, minRms});
  }
  return runs;
}

TEST(AudioWaveDriver, WrittenFileHoldsTheToneAtItsLevelAndSilenceAtVolumeZero) {
  test::TempFolder tmp;
  const auto out = tmp.path() / "mix.wav";
  constexpr int kRate = 44100;
  constexpr double kAmplitude = 0.5;
  constexpr double kToneSeconds = 0.3;
  const double sineRms = kAmplitude / std::sqrt(2.0);
  // Played in order with gaps; the volume-0 tone must leave no trace between the two others.
  const std::vector<float> volumes = {1.0f, 0.0f, 0.5f};
  constexpr double kLoopSeconds = 0.1;  // 44 whole cycles of 440 Hz: a seamless loop
  const auto loopFile = tmp.path() / "loop.wav";
  ASSERT_TRUE(test::WriteSound(loopFile, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, kRate,
                               test::Tone(kLoopSeconds, 440, kAmplitude, kRate, 1)));
  double loopPlayedSeconds = 0;
  {
    AudioDevice device({.driver = AudioDriver::Wave, .waveFile = out});
    ASSERT_TRUE(device.IsAvailable()) << device.Error();
    std::string error;
    const AudioClipPtr clip =
        AudioClip::FromSamples("tone", test::Tone(kToneSeconds, 441, kAmplitude, kRate, 1), 1, kRate, &error);
    ASSERT_NE(clip, nullptr) << error;
    AudioVoice voice;
    voice.SetClip(clip);
    for (float volume : volumes) {
      voice.SetVolume(volume);
      voice.Play();
      ASSERT_TRUE(voice.IsPlaying());
      ASSERT_TRUE(test::WaitFor([&] { return !voice.IsPlaying(); }, 3s));
      std::this_thread::sleep_for(200ms);
    }
    const AudioClipPtr loop = AudioClip::Open(loopFile, &error);
    ASSERT_NE(loop, nullptr) << error;
    AudioVoice music;
    music.SetClip(loop);
    music.SetLoop(true);
    const auto start = std::chrono::steady_clock::now();
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    std::this_thread::sleep_for(600ms);
    music.Stop();
    loopPlayedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(loop->Buffer(), 0u) << "a stopped on-demand clip keeps no samples";
    std::this_thread::sleep_for(200ms);
  }  // closing the device finishes the file

  SF_INFO info{};
  SNDFILE* sf = sf_open(out.c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  ASSERT_EQ(info.channels, 2);
  ASSERT_EQ(info.samplerate, kRate);
  std::vector<float> samples(static_cast<std::size_t>(info.frames) * 2);
  const sf_count_t read = sf_readf_float(sf, samples.data(), info.frames);
  sf_close(sf);
  samples.resize(static_cast<std::size_t>(read) * 2);
  ASSERT_GT(static_cast<double>(read) / kRate, 3 * (kToneSeconds + 0.2) + 0.6 - 0.1) << "file shorter than what was played";

  const std::vector<LoudRun> runs = LoudRuns(samples, kRate);
  ASSERT_EQ(runs.size(), 3u) << "expected the volume 1 and 0.5 tones and the loop only";
  const float heard[] = {volumes[0], volumes[2]};
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE("tone at volume " + std::to_string(heard[r]));
    const double expected = sineRms * heard[r];
    std::printf("wave run %zu: %.3f s, rms L %.4f R %.4f (expected %.4f)\n", r, runs[r].seconds, runs[r].rmsLeft,
                runs[r].rmsRight, expected);
    EXPECT_NEAR(runs[r].seconds, kToneSeconds, 0.03);
    EXPECT_NEAR(runs[r].rmsLeft, expected, expected * 0.03);
    EXPECT_NEAR(runs[r].rmsRight, expected, expected * 0.03);
  }
  const LoudRun& loop = runs[2];
  std::printf("wave loop: %.3f s (played %.3f s), rms L %.4f R %.4f, quietest window %.4f\n", loop.seconds,
              loopPlayedSeconds, loop.rmsLeft, loop.rmsRight, loop.minRms);
  // The mixer runs ahead of the wall clock by up to a period or two; a gap at a loop point would
  // split the run or show as a quiet window.
  EXPECT_NEAR(loop.seconds, loopPlayedSeconds, 0.08);
  EXPECT_NEAR(loop.rmsLeft, sineRms, sineRms * 0.03);
  EXPECT_GT(loop.minRms, sineRms * 0.9);
}

}  // namespace
}  // namespace vx
