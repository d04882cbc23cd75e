// SoundManager: plays every music piece and effect by name. One player per catalogue entry,
// created once at set-up; two category volumes (music, effects) from the stored settings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/Sound.h"

namespace game {

class SoundManager : public vx::Component {
 public:
  static vx::Ref<SoundManager> instance;
  static constexpr const char* kVolumeSfxKey = "VolumeSFX";
  static constexpr const char* kVolumeMusicKey = "VolumeMusic";

  float volumeMusic = 0;     // the last music volume set, unrounded
  float volumeSFX = 0;       // the last effects volume set, unrounded
  std::vector<Sound> sounds;  // the catalogue, filled before set-up

  // A second manager removes its whole object; the first makes the players and the volumes.
  void Awake() override;

  void PlaySound(std::string_view soundName);  // the first entry of that name, from the start
  void StopSound(std::string_view soundName);
  void StopAllSounds();
  // Both act on `instance`: value kept unrounded, every entry of the category gets it rounded
  // to two decimals (halves to even).
  void SetSfxVolume(float value);
  void SetMusicVolume(float value);

  static float RoundVolume(float value);  // two decimals, halves to even
  // Reads sounds.json and loads each clip from `soundFolder`; a missing clip is logged and its
  // entry stays silent. False and *error naming file, entry and field when the catalogue is broken.
  static bool LoadCatalogue(const std::filesystem::path& file, const std::filesystem::path& soundFolder,
                            std::vector<Sound>& out, std::string* error);

 private:
  void SetCategoryVolume(bool music, float value);
  Sound* Find(std::string_view soundName);
};

}  // namespace game
