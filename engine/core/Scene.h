// Scene: a named tree of game objects plus the per-scene modules of the engine (the physics
// world, the navmesh, the UI canvas registry ...), which outlive the scene's objects.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace vx {

// Base of per-scene state owned by an engine module.
class SceneModule {
 public:
  virtual ~SceneModule() = default;
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Live scenes wake their objects; a scene being built stays asleep until it is activated.
  bool isLive() const { return live_; }
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  GameObject* FindRoot(std::string_view name) const;

  // The module of type T of this scene, created on first use.
  template <class T>
  T& Module() {
    auto& slot = modules_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>();
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* FindModule() const {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  friend class Runtime;
  friend class GameObject;
  std::string name_;
  bool live_ = false;
  std::unordered_map<std::type_index, std::unique_ptr<SceneModule>> modules_;
  std::vector<std::unique_ptr<GameObject>> roots_;  // declared last: objects go before modules
};

}  // namespace vx
