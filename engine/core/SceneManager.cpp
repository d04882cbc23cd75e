// SceneManager forwards to the runtime, which applies loads at the end of the frame.
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace vx {

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  Runtime::Get().scenes().Register(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Runtime::Get().scenes().Find(name) != nullptr; }
void SceneManager::LoadScene(const std::string& name) { Runtime::Get().RequestSceneLoad(name, nullptr, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  Runtime::Get().RequestSceneLoad(name, op, true);
  return op;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }

}  // namespace vx
