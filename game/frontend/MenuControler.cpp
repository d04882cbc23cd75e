// MenuControler: wiring of the direct-start buttons and the direct scene load they trigger.
#include "game/frontend/MenuControler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/state/Global.h"

namespace game {
namespace {

void Attach(MenuControler* self, const std::string& buttonName, std::string scene, int busType) {
  vx::GameObject* go = vx::GameObject::Find(buttonName);
  vx::Button* button = go ? go->GetComponent<vx::Button>() : nullptr;
  if (!button) {
    vx::Log::Warning("MenuControler: no button named \"", buttonName, "\" in the scene");
    return;
  }
  // The button may outlive this component within the frame it is destroyed in: go through a Ref.
  vx::Ref<MenuControler> ref(self);
  button->onClick.AddListener([ref, scene = std::move(scene), busType] {
    if (MenuControler* menu = ref.Get()) menu->StartGame(scene, busType);
  });
}

}  // namespace

void MenuControler::Start() {
  for (int n = 1; n <= 5; ++n) Attach(this, "Bus" + std::to_string(n), "Route_1", n - 1);
  Attach(this, "ControlRoom", "ControlRoom", 4);
}

void MenuControler::StartGame(const std::string& scene, int busType) {
  if (Global* global = Global::inst.Get()) {
    global->busType = busType;
    // Straight onto a route there is no booked trip: a test drive that leaves the company alone.
    if (scene.rfind("Route_", 0) == 0) global->testDrive = true;
  }
  if (!vx::SceneManager::HasScene(scene)) {
    vx::Log::Warning("MenuControler: the scene \"", scene, "\" is not built yet; staying in \"",
                     vx::SceneManager::activeSceneName(), "\"");
    return;
  }
  vx::SceneManager::LoadScene(scene);
}

}  // namespace game
