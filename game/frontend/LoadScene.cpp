// LoadScene: the overlay-driven scene change.
#include "game/frontend/LoadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/frontend/LoadProgressBar.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

// Changes the scene behind a loading overlay: GoToScene silences the sounds and hands over to
// ShowOverlay, which instantiates the template named in the game state and lets its
// LoadProgressBar do the loading. Where no usable template or bar is found, the scene is loaded
// directly.
void LoadScene::GoToScene(const std::string& scene) {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->StopAllSounds();
  ShowOverlay(scene);
}

// A request made while a bar is loading is dropped, even for a different scene; the caller gets
// the running bar.
LoadProgressBar* LoadScene::ShowOverlay(const std::string& scene) {
  // A second click while loading would start a second load over the first one.
  for (LoadProgressBar* bar : vx::FindObjectsOfType<LoadProgressBar>())
    if (bar->loading()) return bar;
  Global* global = Global::inst.Get();
  const std::string templateName = global ? global->progressBar : std::string();
  // Without a game state the name is empty too, so that case also loads directly.
  if (templateName.empty() || !vx::Prefabs::Has(templateName)) {
    vx::Log::Warning("LoadScene: no loading overlay template \"", templateName, "\"; loading \"", scene,
                     "\" directly");
    vx::SceneManager::LoadScene(scene);
    return nullptr;
  }
  vx::GameObject* ui = vx::GameObject::FindWithTag("UI");
  if (!ui) vx::Log::Warning("LoadScene: no object tagged \"UI\"; the overlay goes to the scene root");
  vx::GameObject* overlay = vx::Instantiate(templateName, {}, {}, ui);
  LoadProgressBar* bar = overlay ? overlay->GetComponentInChildren<LoadProgressBar>(true) : nullptr;
  if (!bar) {
    vx::Log::Warning("LoadScene: the template \"", templateName, "\" has no LoadProgressBar; loading \"", scene,
                     "\" directly");
    // Without a bar nothing would drive this overlay or take it down.
    if (overlay) vx::Destroy(overlay);
    vx::SceneManager::LoadScene(scene);
    return nullptr;
  }
  bar->StartScene(scene);
  return bar;
}

}  // namespace game
