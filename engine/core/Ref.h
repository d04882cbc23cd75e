// Ref<T>: a checked handle to an object. Reads as empty once the target is destroyed; callers
// test it (`if (auto* bus = busRef.Get())`) and a stale reference is simply skipped.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace vx {

template <class T>
class Ref {
 public:
  Ref() = default;
  // Through Object: a component may name a field `id` of its own.
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}  // NOLINT: implicit by design
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace vx
