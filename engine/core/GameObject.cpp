// GameObject: tree edits, activation and lookups. Waking and ending components is the
// runtime's job; this file keeps the tree consistent.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace vx {

// Keeps the object tree consistent: each object is owned by its parent's children_ or by its
// scene's roots_, while parent_ and scene_ only point back. Edits change the tree first and then
// compare activity before and after, so the runtime is told to wake or end a subtree only when its
// effective state flipped. Lookups walk depth first through the active scene and then the
// persistent one.
GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  // The Transform bypasses Attach, so the runtime is never notified of it, and it takes the first
  // slot in components_.
  t->hasLifecycle_ = false;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children are destroyed while this object's own components and Transform still exist.
  children_.clear();
  // Components go in reverse order so the Transform is the last to leave.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // A child is created in its parent's scene; only a parentless object asks the runtime where it
  // belongs.
  Scene& scene = parent ? *parent->scene() : Runtime::Get().sceneForNewObjects();
  return scene.CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  // Even a fully enabled chain counts as inactive while its scene is not live.
  return scene_ && scene_->isLive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Sampled on both sides of the flag change: under an inactive parent both are false, so only the
  // flag is stored and the runtime is not called.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) Runtime::Get().DeactivateTree(this);
  if (!wasActive && nowActive) Runtime::Get().ActivateTree(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The back pointer and the ownership are in place before OnAttached, so hooks run from there can
  // already reach the object and find the component on it.
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  Runtime::Get().OnAttached(raw);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  // Each round consumes one name: "Arm/Hand" first matches "Arm", then continues with "Hand". The
  // first child with a matching name is taken, with no return to a later sibling of the same name
  // if the rest of the path fails.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_)
      if (c->name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves this object, which counts as not found.
  return node == this ? nullptr : const_cast<GameObject*>(node);
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  Runtime& rt = Runtime::Get();
  if (rt.walkingTree()) {
    Log::Error("SetParent of '", name(), "' refused: the object tree is being walked");
    return false;
  }
  if (newParent == parent_) return true;
  // Starts at newParent itself, so parenting an object to itself is refused as well as to any
  // descendant; either would make a cycle of owners.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent of '", name(), "' refused: the new parent is its own child");
      return false;
    }
  // World values and activity must be read before the move, while the old parent chain still
  // determines them.
  Vec3 worldPos = transform_->position();
  Quat worldRot = transform_->rotation();
  Vec3 worldScale = transform_->lossyScale();
  bool wasActive = activeInHierarchy();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which then removes only an empty pointer; erasing
  // first would destroy this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  // Detaching to the root keeps the object in its current scene.
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  auto& to = newParent ? newParent->children_ : targetScene->roots_;
  to.push_back(std::move(self));
  parent_ = newParent;
  if (targetScene != scene_) {
    // Move the whole subtree to the new scene.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->scene_ = targetScene;
      for (auto& c : g->children_) stack.push_back(c.get());
    }
  }
  // Without this step the local values stay as they are, so the object takes up the same offset
  // from its new parent.
  if (worldPositionStays) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    Vec3 parentScale = newParent ? newParent->transform_->lossyScale() : Vec3::One();
    // Local scale is world scale over the parent's: world 6 under a parent of 3 gives 2. A parent
    // axis of 0 cannot be divided out, so the world value is used as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_->SetLocalScale(
        {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
  }
  // The tree is final by now, so hooks triggered by the change see the new parent and scene.
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) rt.DeactivateTree(this);
  if (!wasActive && nowActive) rt.ActivateTree(this);
  return true;
}

namespace {
GameObject* FindByName(GameObject* node, std::string_view name) {
  // An inactive node hides its whole subtree, so the search stops here.
  if (!node->activeInHierarchy()) return nullptr;
  if (node->name() == name) return node;
  for (size_t i = 0; i < node->childCount(); ++i)
    if (GameObject* g = FindByName(node->child(i), name)) return g;
  return nullptr;
}
// Appends matches with a parent before its children, and skips inactive subtrees entirely.
void CollectTagged(GameObject* node, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!node->activeInHierarchy()) return;
  if (node->CompareTag(tag)) {
    out.push_back(node);
    if (firstOnly) return;
  }
  for (size_t i = 0; i < node->childCount(); ++i) {
    CollectTagged(node->child(i), tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
// The first active object tagged `tag` under `node`, depth first (finding one builds no list).
GameObject* FirstTagged(GameObject* node, std::string_view tag) {
  if (!node->activeInHierarchy()) return nullptr;
  if (node->CompareTag(tag)) return node;
  for (size_t i = 0; i < node->childCount(); ++i)
    if (GameObject* found = FirstTagged(node->child(i), tag)) return found;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Runtime& rt = Runtime::Get();
  size_t slash = nameOrPath.find('/');
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
    for (size_t i = 0; i < s->rootCount(); ++i) {
      GameObject* root = s->root(i);
      if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        // With a path, the first name must be a root: "Hud/Score" looks for "Score" directly below
        // a root "Hud". If that fails, later roots with the same name are still tried. A plain
        // name matches at any depth.
        if (root->name() == head && root->activeInHierarchy()) {
          GameObject* g = root->FindChild(nameOrPath.substr(slash + 1));
          // FindChild ignores activity, so the result is checked here.
          if (g && g->activeInHierarchy()) return g;
        }
      } else if (GameObject* g = FindByName(root, nameOrPath)) {
        return g;
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Runtime& rt = Runtime::Get();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (size_t i = 0; i < s->rootCount(); ++i)
      if (GameObject* found = FirstTagged(s->root(i), tag)) return found;
  return nullptr;
}

// Adds to out without clearing it; entries the caller already had stay in front.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  Runtime& rt = Runtime::Get();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (size_t i = 0; i < s->rootCount(); ++i) CollectTagged(s->root(i), tag, out, false);
}

}  // namespace vx
