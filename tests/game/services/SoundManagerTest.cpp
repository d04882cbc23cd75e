// The sound manager on the null driver: players made once, category volumes with rounding,
// random pitch, restart instead of overlap, click sounds and the reader of sounds.json.
#include <fstream>

#include "engine/core/Random.h"
#include "game/services/PlaySoundOnClick.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Adds an audio device to the services runtime and tears down in reverse: the runtime with its
// sound sources goes first, then the device they play through.
class SoundTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    device_ = std::make_unique<vx::AudioDevice>(vx::AudioDeviceOptions{.driver = vx::AudioDriver::Null});
    ASSERT_TRUE(device_->IsAvailable()) << device_->Error();
  }
  void TearDown() override {
    ServicesTest::TearDown();
    device_.reset();
  }
  std::vector<Sound> Catalogue() {
    std::vector<Sound> sounds;
    std::string error;
    // EXPECT is used because ASSERT needs a function returning void; on failure the caller gets
    // whatever was loaded.
    EXPECT_TRUE(SoundManager::LoadCatalogue(std::filesystem::path(VX_SOURCE_DIR) / "data/sounds.json", SoundFolder(),
                                            sounds, &error))
        << error;
    return sounds;
  }
  // Returns a reference into the manager's own list, not a copy, so later volume and pitch changes
  // show through it. An unknown name fails the test and yields the first entry, which needs a
  // non-empty list.
  Sound& Entry(SoundManager* m, const char* name) {
    for (Sound& s : m->sounds)
      if (s.name == name) return s;
    ADD_FAILURE() << "no " << name;
    return m->sounds.front();
  }
  std::unique_ptr<vx::AudioDevice> device_;
};

TEST_F(SoundTest, EveryEntryGetsItsPlayerAndClipAndTheDefaultVolumes) {
  SoundManager* m = MakeSounds(Catalogue());
  // Guards the loop below, which would pass without checking anything on an empty list.
  ASSERT_GE(m->sounds.size(), 20u);
  for (const Sound& s : m->sounds) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.source);
    EXPECT_NE(s.clip, nullptr) << "generated into " << SoundFolder();
    EXPECT_EQ(s.source->clip(), s.clip);
    EXPECT_EQ(s.source->loop(), s.loop);
    EXPECT_EQ(s.source->pitch(), s.startPitch);
    EXPECT_EQ(s.source->volume(), 0.5f);
  }
  EXPECT_EQ(m->volumeSFX, 0.5f);
  EXPECT_EQ(m->volumeMusic, 0.5f);
}

TEST_F(SoundTest, StoredVolumesAndRoundingToTwoDecimals) {
  // Stored before MakeSounds, because the manager reads the volumes while it sets itself up.
  vx::PlayerPrefs::SetFloat("VolumeSFX", 0.456f);
  vx::PlayerPrefs::SetFloat("VolumeMusic", 0.2f);
  SoundManager* m = MakeSounds(Catalogue());
  EXPECT_EQ(m->volumeSFX, 0.456f) << "kept unrounded";
  // The manager's field keeps 0.456, while the entry and its source get the value rounded to 0.46.
  EXPECT_EQ(Entry(m, "ok").volume, 0.46f);
  EXPECT_EQ(Entry(m, "ok").source->volume(), 0.46f);
  EXPECT_EQ(Entry(m, "Intro").volume, 0.2f) << "music has its own volume";
  // 0.125 is 12.5 hundredths, a tie, which goes to the even 12 and gives 0.12. Entries outside the
  // music keep their volume.
  m->SetMusicVolume(0.125f);
  EXPECT_EQ(Entry(m, "Intro").volume, 0.12f);
  EXPECT_EQ(Entry(m, "ok").volume, 0.46f);

  struct Case { float in, out; };
  // Ties go to the even hundredth: 12.5 to 12, 37.5 to 38, 62.5 to 62 and 87.5 to 88. These
  // eighths are exact in binary, so they are true ties. 0.004 is 0.4 hundredths and drops to
  // silence.
  for (const Case& c : {Case{0.125f, 0.12f}, Case{0.375f, 0.38f}, Case{0.625f, 0.62f}, Case{0.875f, 0.88f},
                        Case{0.456f, 0.46f}, Case{0.004f, 0.0f}, Case{1.0f, 1.0f}})
    EXPECT_EQ(SoundManager::RoundVolume(c.in), c.out) << c.in;
}

TEST_F(SoundTest, PlayRestartsWithRandomPitchAndUnknownNamesDoNothing) {
  SoundManager* m = MakeSounds(Catalogue());
  Sound& clang = Entry(m, "collision_2");
  ASSERT_EQ(clang.randomPitch, 0.1f);
  // Fixes the next random draw, so the first play has a known pitch: the start pitch minus 0.1.
  vx::Random::QueueFloats({-0.1f});
  m->PlaySound("collision_2");
  EXPECT_TRUE(clang.source->isPlaying());
  EXPECT_FLOAT_EQ(clang.source->pitch(), clang.startPitch - 0.1f);
  // These draws are truly random, so only the range is checked, with a small margin for float
  // rounding.
  for (int i = 0; i < 50; ++i) {
    m->PlaySound("collision_2");
    EXPECT_GE(clang.source->pitch(), clang.startPitch - 0.1f - 1e-6f);
    EXPECT_LE(clang.source->pitch(), clang.startPitch + 0.1f + 1e-6f);
  }
  Sound& music = Entry(m, "Start");
  ASSERT_EQ(music.randomPitch, 0.0f);
  // A pitch of 1.3 shows that playing does not set the start pitch again when the entry has no
  // random pitch.
  music.source->SetPitch(1.3f);
  m->PlaySound("Start");
  EXPECT_EQ(music.source->pitch(), 1.3f) << "no random pitch: the pitch it last had";

  m->PlaySound("nothing");
  m->PlaySound("start");  // names are case-sensitive
  // Stopping an unknown name must not act as stopping everything; the clang checked below has to
  // go on playing.
  m->StopSound("nothing");
  m->StopSound("Start");
  EXPECT_FALSE(music.source->isPlaying());
  EXPECT_TRUE(clang.source->isPlaying());
  m->StopAllSounds();
  for (const Sound& s : m->sounds) EXPECT_FALSE(s.source->isPlaying()) << s.name;
}

// The music loops are decoded only while one plays: a scene change from one piece to the next
// starts the new one at once and frees the old one's samples; effects stay decoded throughout.
TEST_F(SoundTest, OnlyThePlayingMusicPieceHoldsItsSamples) {
  SoundManager* m = MakeSounds(Catalogue());
  // Collects the music entries whose samples are in memory now. Calling it after each change shows
  // what was loaded and what was freed.
  auto residentMusic = [&] {
    std::vector<std::string> names;
    for (const Sound& s : m->sounds)
      if (s.isMusic && s.clip && s.clip->Resident()) names.push_back(s.name);
    return names;
  };
  for (const Sound& s : m->sounds) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.clip, nullptr);
    // On-demand decoding needs both flags: music that does not loop stays decoded just as effects
    // do.
    EXPECT_EQ(s.clip->OnDemand(), s.isMusic && s.loop);
    if (!s.clip->OnDemand()) EXPECT_TRUE(s.clip->Resident()) << "effects play without a decode";
  }
  EXPECT_TRUE(residentMusic().empty());
  // ControlRoom comes twice, so a piece that has been freed is also shown to load again.
  for (const char* piece : {"Start", "ControlRoom", "Route2", "ControlRoom"}) {
    SCOPED_TRACE(piece);
    m->StopAllSounds();  // what every scene change does before its own music
    m->PlaySound(piece);
    EXPECT_TRUE(Entry(m, piece).source->isPlaying());
    // Comparing the whole list checks two things at once: the new piece is loaded and the one
    // before it is already gone, without a frame in between.
    EXPECT_EQ(residentMusic(), std::vector<std::string>{piece});
  }
  m->StopAllSounds();
  EXPECT_TRUE(residentMusic().empty());
}

// The duplicate takes its whole game object with it, unlike the second TextManager, which removes
// just its component. The first must keep both its place as instance and its running music.
TEST_F(SoundTest, SecondManagerGoesWithItsObjectAndTheFirstKeepsPlaying) {
  SoundManager* first = MakeSounds(Catalogue());
  first->PlaySound("Intro");
  MakeSounds(Catalogue(), "SoundManager2");
  runtime_->Frame(kFrame);
  EXPECT_EQ(SoundManager::instance.Get(), first);
  EXPECT_EQ(vx::GameObject::Find("SoundManager2"), nullptr);
  EXPECT_TRUE(Entry(first, "Intro").source->isPlaying());
}

// Walks through the three situations: no Global at all, the switch off, and the switch on. Both
// event handlers are tried, since a click and a value change have to obey the same setting.
TEST_F(SoundTest, ClickSoundsFollowTheSwitch) {
  SoundManager* m = MakeSounds(Catalogue());
  vx::GameObject* button = vx::GameObject::Create("button");
  auto* click = button->AddComponent<PlaySoundOnClick>();
  click->soundName = "tabSwitch";
  click->OnClick();
  EXPECT_FALSE(Entry(m, "tabSwitch").source->isPlaying()) << "no game state: silent";
  vx::GameObject* state = vx::GameObject::Create("Global");
  auto* g = state->AddComponent<Global>();
  g->buttonClickSound = false;
  click->OnValueChanged(true);
  EXPECT_FALSE(Entry(m, "tabSwitch").source->isPlaying());
  g->buttonClickSound = true;
  click->OnClick();
  EXPECT_TRUE(Entry(m, "tabSwitch").source->isPlaying());
}

TEST_F(SoundTest, BrokenSoundCatalogueIsNamedAndMissingClipIsSilent) {
  struct Case { const char* row; const char* mentions; };
  // Each row is valid but for one thing: a missing loop, a file path that climbs out of the
  // folder, a music category that contradicts isMusic, and a volume of 2.
  const Case cases[] = {
      {R"({"name":"a","file":"a.wav","category":"sfx","isMusic":false,"volume":0.5,"startPitch":1,"randomPitch":0})",
       "sounds[0].loop: missing"},
      {R"({"name":"a","file":"../a.wav","category":"sfx","isMusic":false,"volume":0.5,"startPitch":1,"randomPitch":0,"loop":false})",
       "sounds[0] (\"a\").file"},
      {R"({"name":"a","file":"a.wav","category":"music","isMusic":false,"volume":0.5,"startPitch":1,"randomPitch":0,"loop":false})",
       "sounds[0] (\"a\").category"},
      {R"({"name":"a","file":"a.wav","category":"sfx","isMusic":false,"volume":2,"startPitch":1,"randomPitch":0,"loop":false})",
       "sounds[0] (\"a\").volume"},
  };
  const auto file = data_.path() / "sounds.json";
  std::vector<Sound> sounds;
  for (const Case& c : cases) {
    std::ofstream(file) << R"({"sounds":[)" << c.row << "]}";
    std::string error;
    EXPECT_FALSE(SoundManager::LoadCatalogue(file, data_.path(), sounds, &error)) << c.row;
    // The message has to name the file as well as the entry and field, so that someone editing the
    // data can find the spot.
    EXPECT_NE(error.find("sounds.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // A sound file that does not exist is no load error, unlike the broken rows above. The entry
  // loads and simply makes no sound.
  std::ofstream(file) << R"({"sounds":[{"name":"a","file":"gone.wav","category":"sfx","isMusic":false,)"
                         R"("volume":0.5,"startPitch":1,"randomPitch":0,"loop":false}]})";
  std::string error;
  ASSERT_TRUE(SoundManager::LoadCatalogue(file, data_.path(), sounds, &error)) << error;
  SoundManager* m = MakeSounds(sounds);
  m->PlaySound("a");  // silent, and no harm
  EXPECT_FALSE(m->sounds[0].source->isPlaying());
}

}  // namespace
}  // namespace game::test
