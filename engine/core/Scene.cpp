// Scene: object creation and root lookups; activation and teardown are run by the runtime.
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace vx {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), this));
  GameObject* raw = go.get();
  if (parent) {
    go->scene_ = parent->scene_;
    go->parent_ = parent;
    parent->children_.push_back(std::move(go));
  } else {
    roots_.push_back(std::move(go));
  }
  if (raw->activeInHierarchy()) Runtime::Get().ActivateTree(raw);
  return raw;
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

}  // namespace vx
