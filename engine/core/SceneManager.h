// SceneManager: scenes registered by name with a builder, loaded at the end of the frame
// (LoadScene) or over several frames (LoadSceneAsync, one build stage per frame).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace vx {

// What a scene builder gets: the scene to fill, and a way to split the work into stages that an
// asynchronous load spreads over frames. A SceneBuild lives only during the builder call: stages
// capture the scene, never the SceneBuild.
class SceneBuild {
 public:
  SceneBuild(Scene& scene, std::vector<std::function<void()>>& stages) : scene_(scene), stages_(stages) {}
  Scene& scene() { return scene_; }
  void Stage(std::function<void()> stage) { stages_.push_back(std::move(stage)); }

 private:
  Scene& scene_;
  std::vector<std::function<void()>>& stages_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }  // 0..1; 1 once the scene is active
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }  // the scene name is unknown
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class Runtime;
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneRegistry {
 public:
  void Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
  const SceneBuilder* Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, SceneBuilder> builders_;
};

class SceneManager {
 public:
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  // Unknown names are logged and change nothing.
  static void LoadScene(const std::string& name);
  // Always answers an operation; for an unknown name it is done and failed at once.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
  static const std::string& activeSceneName() { return GetActiveScene().name(); }
};

}  // namespace vx
