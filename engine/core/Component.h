// Component: the base of every behaviour attached to a game object. The runtime calls the
// lifecycle hooks in the frame order of the engine: Awake, OnEnable, Start (before the first
// Update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace vx {

class GameObject;
class Transform;
struct Collision;  // defined by the physics module
class Collider;    // defined by the physics module

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;  // the object's name
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  // A module's own type tag for its hot loops (the UI's drawing walk); 0 when untagged.
  uint8_t kindTag() const { return kindTag_; }
  // OnEnable/OnDisable follow when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs fn after `seconds` of scaled time, unless this component is destroyed first.
  void Invoke(std::function<void()> fn, float seconds);
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    // The method is kept in a small fixed per-class table and captured by index, so the callable
    // fits std::function's inline storage: a component that re-arms itself every tick allocates
    // nothing, and neither does a class's first timer in the middle of play.
    static std::array<void (T::*)(), 16> methods{};
    static size_t used = 0;
    T* self = static_cast<T*>(this);
    size_t index = 0;
    while (index < used && methods[index] != method) ++index;
    if (index == used) {
      if (used == methods.size()) {  // a class with that many timed methods: still correct
        Invoke([self, method] { (self->*method)(); }, seconds);
        return;
      }
      methods[used++] = method;
    }
    Invoke([self, index] { (self->*methods[index])(); }, seconds);
  }
  // Starts a timed sequence owned by this component (refused on an inactive object).
  bool StartSequence(Sequence sequence);
  void StopAllSequences();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics hooks, raised after the step that found the contact.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(const Collider&) {}
  virtual void OnTriggerExit(const Collider&) {}

 protected:
  Component() = default;
  void SetKindTag(uint8_t tag) { kindTag_ = tag; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  uint8_t kindTag_ = 0;
  bool hasLifecycle_ = true;  // false for Transform: never updated, never enabled/disabled
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;           // OnEnable ran and OnDisable has not
  bool pendingStart_ = false;   // queued for Start
  int liveIndex_ = -1;          // slot in the runtime's update list
  uint32_t sequenceEpoch_ = 0;  // bumped on deactivation: stops running sequences
};

}  // namespace vx
