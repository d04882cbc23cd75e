// SoundManager: set-up, playback, volumes and the reader of sounds.json.
#include "game/services/SoundManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/CatalogueFile.h"

namespace game {

// Plays catalogue sounds by name through one AudioSource per entry. LoadCatalogue turns checked
// JSON rows into Sound entries, which must be in sounds before Awake runs, because Awake is where
// the sources are made. After that, playback goes from name to entry to source, while volume
// changes go through instance to every entry of one category.
vx::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
  if (SoundManager* live = instance.Get(); live && live != this) {
    vx::Destroy(gameObject());
    return;
  }
  // Must come before the volume calls at the end: SetCategoryVolume works through instance and
  // returns without effect while it is empty.
  instance = this;
  vx::DontDestroyOnLoad(gameObject());
  for (Sound& s : sounds) {
    auto* source = gameObject()->AddComponent<vx::AudioSource>();
    source->SetClip(s.clip);
    source->SetLoop(s.loop);
    source->SetVolume(s.volume);
    source->SetPitch(s.startPitch);
    s.source = source;
  }
  // These two calls replace the authored volumes set in the loop with the stored ones, or with 0.5
  // where nothing is stored.
  SetSfxVolume(vx::PlayerPrefs::GetFloat(kVolumeSfxKey, 0.5f));
  SetMusicVolume(vx::PlayerPrefs::GetFloat(kVolumeMusicKey, 0.5f));
}

// The first of several equal names wins. The pointer leads into sounds, so it must not be kept
// across a change of that vector.
Sound* SoundManager::Find(std::string_view soundName) {
  for (Sound& s : sounds)
    if (s.name == soundName) return &s;
  return nullptr;
}

// An unknown name or an entry without a source is ignored. The random pitch is taken around
// startPitch each time, so deviations do not add up: startPitch 1 and randomPitch 0.1 stay within
// 0.9 to 1.1.
void SoundManager::PlaySound(std::string_view soundName) {
  Sound* s = Find(soundName);
  if (!s) return;
  vx::AudioSource* source = s->source.Get();
  if (!source) return;
  // The pitch is no game draw: a click must not change what a seeded trip or its replay draws.
  if (s->randomPitch != 0) source->SetPitch(s->startPitch + vx::Random::CosmeticRange(-s->randomPitch, s->randomPitch));
  source->Play();
}

void SoundManager::StopSound(std::string_view soundName) {
  if (Sound* s = Find(soundName))
    if (vx::AudioSource* source = s->source.Get()) source->Stop();
}

void SoundManager::StopAllSounds() {
  for (Sound& s : sounds)
    if (vx::AudioSource* source = s.source.Get()) source->Stop();
}

// Exact halves go to the even neighbour: 0.125 becomes 12.5, then 12, and returns 0.12, while
// 0.375 becomes 37.5, then 38, and returns 0.38.
float SoundManager::RoundVolume(float value) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

void SoundManager::SetCategoryVolume(bool music, float value) {
  SoundManager* m = instance.Get();
  if (!m) return;
  (music ? m->volumeMusic : m->volumeSFX) = value;
  // Only the entries and their sources get the rounded value: setting 0.333 leaves 0.333 in the
  // member and plays at 0.33.
  const float rounded = RoundVolume(value);
  for (Sound& s : m->sounds) {
    if (s.isMusic != music) continue;
    s.volume = rounded;
    if (vx::AudioSource* source = s.source.Get()) source->SetVolume(rounded);
  }
}

void SoundManager::SetSfxVolume(float value) { SetCategoryVolume(false, value); }
void SoundManager::SetMusicVolume(float value) { SetCategoryVolume(true, value); }

namespace {
// Holds one JSON entry until it is checked. category is only compared with isMusic and is not
// carried over into Sound.
struct SoundRow {
  std::string name, file, category;
  bool isMusic = false;
  float volume = 0, startPitch = 0, randomPitch = 0;
  bool loop = false;
  template <class V> void VisitFields(V&& v) {
    v("name", name);
    v("file", file);
    v("category", category);
    v("isMusic", isMusic);
    v("volume", volume);
    v("startPitch", startPitch);
    v("randomPitch", randomPitch);
    v("loop", loop);
  }
};
}  // namespace

bool SoundManager::LoadCatalogue(const std::filesystem::path& file, const std::filesystem::path& soundFolder,
                                 std::vector<Sound>& out, std::string* error) {
  CatalogueFile cat(file);
  std::vector<SoundRow> rows;
  if (cat.ReadList("sounds", rows, /*idsArePositions=*/false, 1)) {
    // The else-if chain reports one fault per row, and the loop ends at the first bad row. Keeping
    // randomPitch below startPitch keeps every drawn pitch above zero: 1 with 1 could reach 0 and
    // is refused.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const SoundRow& r = rows[i];
      const std::string where = "sounds[" + std::to_string(i) + "] (\"" + r.name + "\")";
      if (r.name.empty()) cat.Fail(where + ".name", "empty");
      // A plain file name: the catalogue must not reach outside the sound folder.
      else if (r.file.empty() || r.file.find('/') != std::string::npos || r.file == "." || r.file == "..")
        cat.Fail(where + ".file", "must be a file name inside the sound folder");
      else if (r.category != (r.isMusic ? "music" : "sfx"))
        cat.Fail(where + ".category", "\"" + r.category + "\" does not match isMusic");
      else if (r.volume < 0 || r.volume > 1)
        cat.Fail(where + ".volume", "must lie in 0..1");
      else if (r.startPitch <= 0)
        cat.Fail(where + ".startPitch", "must be above 0");
      else if (r.randomPitch < 0 || r.randomPitch >= r.startPitch)
        cat.Fail(where + ".randomPitch", "must lie in 0..startPitch");
      if (!cat.ok()) break;
    }
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  std::vector<Sound> sounds;
  sounds.reserve(rows.size());
  for (SoundRow& r : rows) {
    Sound s;
    std::string problem;
    // Music loops are long and one plays at a time: decoded when started, dropped when stopped.
    s.clip = r.isMusic && r.loop ? vx::AudioClip::Open(soundFolder / r.file, &problem)
                                 : vx::AudioClip::Load(soundFolder / r.file, &problem);
    // A clip that fails to load does not fail the catalogue. The warning needs r.name, so it must
    // stay ahead of the move below.
    if (!s.clip) vx::Log::Warning("Sound \"", r.name, "\" stays silent: ", problem);
    s.name = std::move(r.name);
    s.file = std::move(r.file);
    s.volume = r.volume;
    s.startPitch = r.startPitch;
    s.randomPitch = r.randomPitch;
    s.loop = r.loop;
    s.isMusic = r.isMusic;
    sounds.push_back(std::move(s));
  }
  // Replaced only once every row is converted, so a broken catalogue leaves the caller's list
  // untouched.
  out = std::move(sounds);
  return true;
}

}  // namespace game
