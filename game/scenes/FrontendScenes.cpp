// FrontendScenes: registration of the front-end scenes and their shared text lookups.
#include "game/scenes/FrontendScenes.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Operations.h"
#include "game/frontend/LoadScene.h"
#include "game/services/TextManager.h"
#include "game/shell/GameText.h"
#include "game/state/Global.h"

namespace game {

void RegisterFrontendScenes() {
  vx::SceneManager::RegisterScene(kIntroSceneName, BuildIntroScene);
  vx::SceneManager::RegisterScene(kStartSceneName, BuildStartScene);
  vx::Prefabs::Register(kLoadingOverlayName, BuildLoadingOverlay);
  // Scripts reach the overlay through the same LoadScene a button uses: "Start" exists in every
  // build and takes a few frames, so the overlay can be seen and checked.
  vx::Operations::Register("LoadScene.GoToStart", [] {
    if (LoadScene* loader = vx::FindObjectOfType<LoadScene>()) loader->GoToScene(kStartSceneName);
  });
}

std::string FrontendText(const std::string& id, const std::string& fallback) { return TxtOr(id, fallback); }

std::string FrontendTextIn(const std::string& id, int lang, const std::string& fallback) {
  if (const TextManager* texts = TextManager::instance.Get())
    for (const TextEntry& e : texts->textEntries)
      if (e.id == id) {
        if (lang >= 0 && static_cast<size_t>(lang) < e.text.size() && !e.text[static_cast<size_t>(lang)].empty())
          return e.text[static_cast<size_t>(lang)];
        break;
      }
  return fallback;
}

void EnsureLoadingOverlayTemplate() {
  if (Global* global = Global::inst.Get(); global && global->progressBar.empty())
    global->progressBar = kLoadingOverlayName;
}

}  // namespace game
