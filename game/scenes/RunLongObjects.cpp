// RunLongObjects: every catalogue is read and checked before anything is created, so a broken
// one leaves no half-made state behind; objects are filled while inactive, so each component
// finds its catalogue at set-up.
#include "game/scenes/RunLongObjects.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/frontend/TutorialCatalogue.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/services/SoundFolder.h"
#include "game/starmap/MapCatalogue.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapCatalogue.h"
#include "game/state/Global.h"

namespace game {

bool CreateRunLongObjects(std::string* error) {
  if (Global::inst && TextManager::instance && SoundManager::instance && PlayCloudDataManager::instance) return true;
  const std::filesystem::path data = AuthoredDataFolder();
  std::string problem;
  std::vector<TextEntry> texts;
  std::vector<Sound> sounds;
  vx::GameObject* globalObject = vx::GameObject::Create("Global");
  globalObject->SetActive(false);
  auto* global = globalObject->AddComponent<Global>();
  global->planetCount = MapCatalogue::kPlanetCount;  // the map's loader holds the catalogue to this size
  std::optional<TutorialCatalogue> tutorials;
  std::optional<MapCatalogue> map;
  // The map and the tutorials are used later (the control room, the tutorial boxes), but a
  // broken file must stop the start, not the room.
  if (!global->LoadCatalogues(data, &problem) || !TextManager::LoadCatalogue(data / "texts.json", texts, &problem) ||
      !SoundManager::LoadCatalogue(data / "sounds.json", SoundFolder(), sounds, &problem) ||
      !(map = MapCatalogue::Load(data, &problem)) ||
      !(tutorials = TutorialCatalogue::Load(data, &problem)) ||
      !GPGSIds::Load(data / "gameservices.json", &problem) ||
      !AchievementCatalogue::Load(data / "gameservices.json", &problem)) {
    vx::Destroy(globalObject);
    vx::Log::Error("The game cannot start: ", problem);
    if (error) *error = problem;
    return false;
  }
  globalObject->SetActive(true);

  vx::GameObject* textObject = vx::GameObject::Create("TextManager");
  textObject->SetActive(false);
  textObject->AddComponent<TextManager>()->textEntries = std::move(texts);
  textObject->SetActive(true);

  vx::GameObject* soundObject = vx::GameObject::Create("SoundManager");
  soundObject->SetActive(false);
  soundObject->AddComponent<SoundManager>()->sounds = std::move(sounds);
  soundObject->SetActive(true);

  // Last: its sign-in may load the cloud slot into the state set up above.
  vx::GameObject::Create("PlayCloudDataManager")->AddComponent<PlayCloudDataManager>();
  return true;
}

}  // namespace game
