// Runtime: the frame loop and everything that spans scenes — the active and persistent scenes,
// the update list, delayed calls, sequences, deferred destruction and scene changes. One frame:
//   Input hooks → Start of new components → fixed steps (FixedUpdate, PhysicsStep hooks) →
//   Update → delayed calls and sequences → LateUpdate → UiEvents hooks → Render hooks →
//   end of frame (destructions, a pending scene change).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace vx {

enum class FramePhase { Input, PhysicsStep, UiEvents, Render, EndOfFrame };

class AsyncOperation;
class SceneRegistry;

// Where the last frame's time went, in milliseconds of wall-clock time, phase by phase (the
// platform adds what it spends presenting). For benchmarks hunting slow frames.
struct FrameProfile {
  enum Part { Input, Starts, FixedSteps, Update, DelayedCalls, LateUpdate, UiEvents, Render, EndOfFrame, Present,
              kParts };
  static constexpr const char* kNames[kParts] = {"input",   "starts", "fixed+physics", "update", "delayed+seq",
                                                 "late",    "ui events", "render",   "end of frame", "present"};
  float ms[kParts] = {};
};

struct TimeState {
  double time = 0, unscaledTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
  int maxFixedStepsPerFrame = 8;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process (exactly one exists at a time).
  static Runtime& Get();
  static Runtime* Current();

  // Runs one frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  // Replaces the current frame's scaled delta (and the clock's advance by it); only before its
  // fixed steps run, i.e. from an Input hook or a Start. A replay feeds recorded frame times.
  void SetFrameDelta(float scaledDelta);

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Where new root objects go: the scene being built, else the active scene.
  Scene& sceneForNewObjects() { return building_ ? *building_ : *active_; }
  TimeState& time() { return time_; }
  FrameProfile& lastFrameProfile() { return profile_; }
  SceneRegistry& scenes() { return *registry_; }

  // Hooks of engine modules into the frame; answers an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int id);

  void Destroy(Object* object, float delay = 0);
  void DontDestroyOnLoad(GameObject* object);
  void Invoke(Component* owner, std::function<void()> fn, float seconds);
  bool StartSequence(Component* owner, Sequence sequence);
  void StopSequences(Component* owner);

  // While a batch is open, new objects and components wait with Awake/OnEnable until it closes
  // (a prefab's builder sets its fields first, as with an authored object).
  void BeginActivationBatch();
  void EndActivationBatch();
  bool activationSuspended() const { return batchDepth_ > 0; }
  // True while the runtime walks the object tree; tree changes are refused then.
  bool walkingTree() const { return walkDepth_ > 0; }

  // Scene changes, applied at the end of the frame.
  void RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op, bool async);
  // Brings the runtime back to an empty active scene (tests).
  void ResetScenes();
  // How many scenes have become active so far (a new value: a scene was swapped in).
  uint64_t sceneActivations() const { return sceneActivations_; }

  // Called by GameObject/Component.
  void OnAttached(Component* c);
  void ActivateTree(GameObject* root);
  void DeactivateTree(GameObject* root);
  void SetComponentEnabled(Component* c, bool enabled);
  size_t liveComponentCount() const { return liveCount_; }

 private:
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  struct DelayedCall {
    Ref<Component> owner;
    double due;
    std::function<void()> fn;
  };
  struct RunningSequence {
    Ref<Component> owner;
    uint32_t epoch;
    Sequence sequence;
  };
  struct DelayedDestroy {
    ObjectId target;
    double due;
  };
  struct SceneLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    bool async = false;
    bool builderRan = false;
    std::unique_ptr<Scene> scene;
    std::vector<std::function<void()>> stages;
    size_t stagesDone = 0;
  };

  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachLive(F&& f);
  void RunDelayedCalls();
  void RunSequences();
  void EndOfFrame();
  void ProcessDestroyQueue();
  void DestroyNow(Object* object);
  void DestroyObjectTree(GameObject* go);
  void EndComponent(Component* c);
  void MakeLive(Component* c);
  void MakeNotLive(Component* c);
  void CompactLive();
  void AdvanceSceneLoad();
  void ActivateScene(std::unique_ptr<Scene> scene);
  void DestroySceneObjects(Scene& scene);

  TimeState time_;
  FrameProfile profile_;
  double frameStartTime_ = 0;  // the clock before this frame advanced it
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::unique_ptr<SceneRegistry> registry_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  std::vector<Component*> live_;  // components whose OnEnable ran, in order of enabling
  size_t liveCount_ = 0;
  bool liveHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<RunningSequence> sequences_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectId> batchedObjects_;
  std::unique_ptr<SceneLoad> load_;
  uint64_t sceneActivations_ = 0;
  int batchDepth_ = 0;
  int walkDepth_ = 0;
  bool shuttingDown_ = false;
};

// Unity-style free functions over the current runtime.
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Runtime& rt = Runtime::Get();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (size_t i = 0; i < s->rootCount(); ++i)
      if (T* t = s->root(i)->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Runtime& rt = Runtime::Get();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (size_t i = 0; i < s->rootCount(); ++i) s->root(i)->GetComponentsInChildren(out, includeInactive);
  return out;
}

}  // namespace vx
