// Runtime: the frame loop. Sections: lifetime and hooks · activation · the frame · delayed
// calls and sequences · destruction · scene changes.
#include "engine/core/Runtime.h"

#include <chrono>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace vx {
namespace {
// Drives the game one frame at a time: Frame advances the clocks, then runs input hooks, Starts,
// fixed steps, Update, delayed calls and sequences, LateUpdate, the UI and render hooks, and last
// the clean-up. Components enter live_ when awake, enabled and active, and the loops visit that
// list by index, so callbacks may add or remove components during a walk. Removal leaves a null
// hole; queued destruction, requested scene switches and compaction wait for EndOfFrame, after
// those loops. gCurrent is the single Runtime that the free functions reach through Get.
Runtime* gCurrent = nullptr;
}

// ---- lifetime and hooks ----------------------------------------------------------------

Runtime::Runtime()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      registry_(std::make_unique<SceneRegistry>()) {
  assert(gCurrent == nullptr && "only one Runtime at a time");
  gCurrent = this;
  active_->live_ = true;
  persistent_->live_ = true;
  live_.reserve(1024);
  delayedCalls_.reserve(256);  // a busy route keeps many timers: a new peak must not allocate mid-drive
  delayedDestroys_.reserve(128);  // likewise the shots and blasts that go after a while
  destroyQueue_.reserve(256);
}

Runtime::~Runtime() {
  shuttingDown_ = true;
  // Pending work goes before the objects it refers to. gCurrent is cleared last because OnDestroy
  // callbacks may still call Runtime::Get().
  sequences_.clear();
  delayedCalls_.clear();
  load_.reset();
  DestroySceneObjects(*active_);
  DestroySceneObjects(*persistent_);
  active_.reset();
  persistent_.reset();
  gCurrent = nullptr;
}

Runtime& Runtime::Get() {
  assert(gCurrent && "no Runtime exists");
  return *gCurrent;
}
Runtime* Runtime::Current() { return gCurrent; }

int Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}

void Runtime::RemoveHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // dropped at the end of the frame; a hook may remove itself
}

void Runtime::RunHooks(FramePhase phase) {
  // The size is taken up front, so a hook added by a hook first runs the next time its phase comes
  // round. Indices stay right because RemoveHook only empties fn.
  size_t n = hooks_.size();
  for (size_t i = 0; i < n; ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) hooks_[i].fn();
}

// ---- activation ------------------------------------------------------------------------

void Runtime::BeginActivationBatch() { ++batchDepth_; }

// Only the outermost End wakes anything, so a prefab instantiated inside another's builder waits
// for the outer one.
void Runtime::EndActivationBatch() {
  assert(batchDepth_ > 0);
  if (--batchDepth_ > 0) return;
  std::vector<ObjectId> batch;
  // Swapped out so that a batch opened by an Awake collects into a fresh list. An object queued
  // once per component is harmless: ActivateTree passes over what is already awake and live.
  batch.swap(batchedObjects_);
  for (ObjectId id : batch)
    if (auto* go = static_cast<GameObject*>(Object::Resolve(id)); go && go->activeInHierarchy()) ActivateTree(go);
}

void Runtime::OnAttached(Component* c) {
  GameObject* go = c->gameObject();
  if (batchDepth_ > 0) {
    batchedObjects_.push_back(go->id());
    return;
  }
  if (!go->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled, deactivated or destroyed the component, or made it live by enabling
  // it, so each condition is read again.
  if (c->enabled_ && go->activeInHierarchy() && !c->live_ && !c->IsDestroyRequested()) MakeLive(c);
}

void Runtime::ActivateTree(GameObject* go) {
  if (batchDepth_ > 0) {
    batchedObjects_.push_back(go->id());
    return;
  }
  if (!go->activeInHierarchy()) return;
  ++walkDepth_;
  // Indices, not iterators: Awake and OnEnable may add components and children.
  for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy(); ++i) {
    Component* c = go->components_[i].get();
    if (c->IsDestroyRequested() || !c->hasLifecycle_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->live_ && go->activeInHierarchy()) MakeLive(c);
  }
  // Children come after the object's own components, so in this walk a parent wakes before its
  // children; it stops if a callback deactivates the object.
  for (size_t i = 0; i < go->children_.size() && go->activeInHierarchy(); ++i) ActivateTree(go->children_[i].get());
  --walkDepth_;
}

void Runtime::DeactivateTree(GameObject* go) {
  ++walkDepth_;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    ++c->sequenceEpoch_;  // a deactivated object's sequences end for good
    MakeNotLive(c);
  }
  for (size_t i = 0; i < go->children_.size(); ++i) DeactivateTree(go->children_[i].get());
  --walkDepth_;
}

void Runtime::SetComponentEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled || !c->hasLifecycle_) return;
  // Before Awake or inside a batch only the flag changes; ActivateTree reads it later.
  c->enabled_ = enabled;
  if (!enabled) {
    MakeNotLive(c);
  } else if (c->awoken_ && batchDepth_ == 0 && c->gameObject()->activeInHierarchy()) {
    MakeLive(c);
  }
}

void Runtime::MakeLive(Component* c) {
  c->live_ = true;
  c->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(c);
  ++liveCount_;
  // Start runs once in a component's life; the pendingStart_ flag keeps a disable and re-enable
  // before it from queuing the component twice.
  if (!c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    pendingStart_.push_back(c);
  }
  c->OnEnable();
}

void Runtime::MakeNotLive(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  // A hole instead of an erase: shifting the list would make a running ForEachLive skip a
  // component.
  if (c->liveIndex_ >= 0) live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
  c->liveIndex_ = -1;
  liveHoles_ = true;
  --liveCount_;
  c->OnDisable();
}

void Runtime::CompactLive() {
  if (!liveHoles_) return;
  // Slides the survivors down in order and refreshes their index: with a hole at 1, the component
  // at 2 moves to 1.
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]) {
      c->liveIndex_ = static_cast<int>(out);
      live_[out++] = c;
    }
  live_.resize(out);
  liveHoles_ = false;
}

// ---- the frame -------------------------------------------------------------------------

void Runtime::Frame(float unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // The cap comes before the scale: a 0.5 s hitch with a maximum of 0.1 and a time scale of 2
  // gives 0.2, while unscaledTime gets the full 0.5.
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  frameStartTime_ = time_.time;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  using Clock = std::chrono::steady_clock;
  Clock::time_point mark = Clock::now();
  auto lap = [&](FrameProfile::Part part) {
    const Clock::time_point now = Clock::now();
    profile_.ms[part] = std::chrono::duration<float, std::milli>(now - mark).count();
    mark = now;
  };
  RunHooks(FramePhase::Input);
  lap(FrameProfile::Input);
  RunStarts();
  lap(FrameProfile::Starts);
  RunFixedSteps();
  lap(FrameProfile::FixedSteps);
  ForEachLive([](Component* c) { c->Update(); });
  lap(FrameProfile::Update);
  RunDelayedCalls();
  RunSequences();
  lap(FrameProfile::DelayedCalls);
  ForEachLive([](Component* c) { c->LateUpdate(); });
  lap(FrameProfile::LateUpdate);
  RunHooks(FramePhase::UiEvents);
  lap(FrameProfile::UiEvents);
  RunHooks(FramePhase::Render);
  lap(FrameProfile::Render);
  RunHooks(FramePhase::EndOfFrame);
  EndOfFrame();
  lap(FrameProfile::EndOfFrame);
}

void Runtime::SetFrameDelta(float scaledDelta) {
  // The negated test also refuses NaN. A frame that began at 10 and is given 0.02 ends at 10.02,
  // whatever its first delta was.
  if (time_.inFixedStep || !(scaledDelta >= 0)) return;
  time_.time = frameStartTime_ + scaledDelta;  // as if the frame had been this long
  time_.deltaTime = scaledDelta;
}

template <class F>
void Runtime::ForEachLive(F&& f) {
  // Components enabled during the loop are appended and wait for their Start next frame.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) f(c);
  }
}

void Runtime::RunStarts() {
  // The size is read anew each turn, so a component brought to life by another's Start gets its
  // own Start in the same pass. One disabled meanwhile stays queued until enabled again.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->pendingStart_ = false;
      c->Start();
    }
  }
  std::erase_if(pendingStart_, [](const Ref<Component>& r) {
    Component* c = r.Get();
    return !c || c->started_;
  });
}

void Runtime::RunFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The small
  // tolerance keeps rounding from postponing a step that is due, and can leave the accumulator
  // just below 0, which is reset afterwards.
  while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime && steps < time_.maxFixedStepsPerFrame) {
    time_.inFixedStep = true;
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    RunHooks(FramePhase::PhysicsStep);
    time_.inFixedStep = false;
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    ++steps;
  }
  // Reached when the step limit stopped the loop: with steps of 0.02 and a limit of 5, 0.15 leaves
  // 0.05, which is dropped so that slow frames do not pile up ever more steps.
  if (time_.fixedAccumulator >= time_.fixedDeltaTime) time_.fixedAccumulator = 0;  // drop a backlog
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

// ---- delayed calls and sequences -------------------------------------------------------

void Runtime::Invoke(Component* owner, std::function<void()> fn, float seconds) {
  if (!owner || !fn) return;
  // Due on scaled time, so a time scale of 0 holds the call back. A negative delay counts as 0.
  delayedCalls_.push_back({owner, time_.time + std::max(0.0f, seconds), std::move(fn)});
}

void Runtime::RunDelayedCalls() {
  // Calls run in the order they were made, not by due time, and need their owner only to exist: an
  // inactive owner still gets them. Those scheduled during the loop wait for the next frame, even
  // with no delay.
  size_t n = delayedCalls_.size();
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    DelayedCall& call = delayedCalls_[i];
    if (!call.owner.Get()) {
      any = true;
      call.owner.Reset();
      continue;
    }
    if (time_.time + 1e-9 < call.due) continue;
    std::function<void()> fn = std::move(call.fn);  // the call may schedule more (reallocation)
    delayedCalls_[i].owner.Reset();
    any = true;
    fn();
  }
  if (any) std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !c.owner.Get() || !c.fn; });
}

bool Runtime::StartSequence(Component* owner, Sequence sequence) {
  if (!owner) return false;
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Warning("Sequence on '", owner->name(), "' not started: the object is inactive");
    return false;
  }
  if (sequence.Done()) return true;
  // Keeps the owner's current epoch: started at 3, the sequence ends once StopSequences or
  // DeactivateTree moves the owner to 4, while one started afterwards stores 4 and runs.
  sequences_.push_back({owner, owner->sequenceEpoch_, std::move(sequence)});
  return true;
}

void Runtime::StopSequences(Component* owner) {
  if (owner) ++owner->sequenceEpoch_;
}

void Runtime::RunSequences() {
  size_t n = sequences_.size();
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = sequences_[i].owner.Get();
    bool valid = c && sequences_[i].epoch == c->sequenceEpoch_ && c->gameObject()->activeInHierarchy();
    if (!valid) {
      sequences_[i].sequence = Sequence{};
      sequences_[i].owner.Reset();
      any = true;
      continue;
    }
    if (!sequences_[i].sequence.Ready(time_.time, time_.unscaledTime, time_.frameCount)) continue;
    // Moved out because Resume may start sequences and reallocate the list. It may also stop,
    // deactivate or destroy the owner, so owner and epoch are checked again before it is put back.
    Sequence running = std::move(sequences_[i].sequence);
    running.Resume();
    c = sequences_[i].owner.Get();
    bool stillValid = c && sequences_[i].epoch == c->sequenceEpoch_;
    if (running.Done() || !stillValid) {
      sequences_[i].owner.Reset();
      any = true;
    } else {
      sequences_[i].sequence = std::move(running);
    }
  }
  if (any) std::erase_if(sequences_, [](const RunningSequence& s) { return !s.owner.Get() || s.sequence.Done(); });
}

// ---- destruction -----------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
  if (!object) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroy of a Transform refused; destroy its game object instead");
    return;
  }
  if (delay > 0) {
    delayedDestroys_.push_back({object->id(), time_.time + delay});
    return;
  }
  object->destroyRequested_ = true;
  // Two requests for one object are harmless: its id no longer resolves after the first is
  // handled.
  destroyQueue_.push_back(object->id());
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  Scene* from = root->scene_;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [root](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  bool wasActive = root->activeInHierarchy();
  // Ownership moves first and the empty pointer left behind is then erased, so the tree is not
  // freed.
  persistent_->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = persistent_.get();
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  if (!wasActive && root->activeInHierarchy()) ActivateTree(root);
}

void Runtime::EndComponent(Component* c) {
  c->destroyRequested_ = true;
  ++c->sequenceEpoch_;
  MakeNotLive(c);
  // OnDisable has run by now if the component was live. Only one that had Awake gets OnDestroy,
  // and clearing the flag first keeps it to one call.
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void Runtime::DestroyObjectTree(GameObject* go) {
  go->destroyRequested_ = true;
  ++walkDepth_;
  // Runs the callbacks only, children first and components last to first; callers then free the
  // tree by erasing its owning pointer.
  for (size_t i = 0; i < go->children_.size(); ++i) DestroyObjectTree(go->children_[i].get());
  for (size_t i = go->components_.size(); i-- > 0;) EndComponent(go->components_[i].get());
  --walkDepth_;
}

void Runtime::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectTree(go);
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    // Searched after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& p) { return p.get() == go; });
    if (it != list.end()) list.erase(it);  // frees the tree
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    GameObject* owner = c->gameObject();
    EndComponent(c);
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
}

void Runtime::ProcessDestroyQueue() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_)
      if (time_.time + 1e-9 >= d.due) {
        if (Object* o = Object::Resolve(d.target)) {
          o->destroyRequested_ = true;
          destroyQueue_.push_back(d.target);
        }
        d.target = {};
      }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target.generation == 0; });
  }
  // OnDestroy may ask for more destructions; they are handled in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (Object* o = Object::Resolve(destroyQueue_[i])) DestroyNow(o);
  destroyQueue_.clear();
}

void Runtime::DestroySceneObjects(Scene& scene) {
  while (!scene.roots_.empty()) {
    GameObject* root = scene.roots_.back().get();
    DestroyObjectTree(root);
    auto it = std::find_if(scene.roots_.begin(), scene.roots_.end(), [root](const auto& p) { return p.get() == root; });
    if (it != scene.roots_.end()) scene.roots_.erase(it);
  }
}

void Runtime::EndOfFrame() {
  // Destruction and a scene switch both leave holes in live_, so compaction comes after them.
  ProcessDestroyQueue();
  AdvanceSceneLoad();
  CompactLive();
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

// ---- scene changes ---------------------------------------------------------------------

void Runtime::RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op, bool async) {
  // An unknown name fails only this request; a load already pending goes on.
  if (!registry_->Find(name)) {
    Log::Error("Scene '", name, "' is not available in this build; staying in '", active_->name(), "'");
    if (op) {
      op->done_ = true;
      op->failed_ = true;
    }
    return;
  }
  if (load_ && load_->op) {  // a newer request replaces one still pending
    load_->op->done_ = true;
    load_->op->failed_ = true;
  }
  load_ = std::make_unique<SceneLoad>();
  load_->name = name;
  load_->op = std::move(op);
  load_->async = async;
}

void Runtime::AdvanceSceneLoad() {
  if (!load_) return;
  SceneLoad& l = *load_;
  if (!l.builderRan) {
    l.scene = std::make_unique<Scene>(l.name);
    building_ = l.scene.get();
    SceneBuild build(*l.scene, l.stages);
    (*registry_->Find(l.name))(build);
    building_ = nullptr;
    l.builderRan = true;
    if (l.async && !l.stages.empty()) {
      if (l.op) l.op->progress_ = 0.9f / static_cast<float>(1 + l.stages.size());
      return;
    }
  }
  // An async load runs one stage per frame, a plain one runs them all at once. With three stages,
  // async progress is set to 0.225 after the builder, then 0.45, 0.675 and 0.9, and to 1 after
  // activation.
  while (l.stagesDone < l.stages.size()) {
    building_ = l.scene.get();
    l.stages[l.stagesDone++]();
    building_ = nullptr;
    if (l.async) {
      if (l.op) l.op->progress_ = 0.9f * static_cast<float>(1 + l.stagesDone) / static_cast<float>(1 + l.stages.size());
      if (l.stagesDone < l.stages.size()) return;
    }
  }
  // Taken out of load_ first, so a load requested by an Awake in the new scene is kept for the
  // next frame.
  std::unique_ptr<SceneLoad> done = std::move(load_);
  ActivateScene(std::move(done->scene));
  if (done->op) {
    done->op->progress_ = 1.0f;
    done->op->done_ = true;
  }
}

void Runtime::ActivateScene(std::unique_ptr<Scene> scene) {
  // The old scene's OnDestroy calls finish before the new scene's trees are woken below.
  DestroySceneObjects(*active_);
  active_ = std::move(scene);
  active_->live_ = true;
  ++sceneActivations_;
  // By id, over the roots as they were: an Awake may move its object to the persistent scene.
  std::vector<ObjectId> roots;
  roots.reserve(active_->roots_.size());
  for (const auto& root : active_->roots_) roots.push_back(root->id());
  for (ObjectId id : roots)
    if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) ActivateTree(go);
  Log::Info("Scene '", active_->name(), "' active");
}

void Runtime::ResetScenes() {
  load_.reset();
  DestroySceneObjects(*active_);
  active_ = std::make_unique<Scene>("");
  active_->live_ = true;
}

void Destroy(Object* object, float delay) { Runtime::Get().Destroy(object, delay); }
void DontDestroyOnLoad(GameObject* object) { Runtime::Get().DontDestroyOnLoad(object); }

}  // namespace vx
