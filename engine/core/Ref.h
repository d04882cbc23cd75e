// Ref<T>: a checked handle to an object. Reads as empty once the target is destroyed; callers
// test it (`if (auto* bus = busRef.Get())`) and a stale reference is simply skipped.
// Dereferencing (`->`, `*`) says the target must be there: in debug and sanitizer builds an
// empty or stale handle stops the program there, naming the handle, not later as a null call.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Object.h"

#if !defined(NDEBUG) || defined(VX_SANITIZE)
#define VX_REF_CHECKS 1
#else
#define VX_REF_CHECKS 0
#endif

namespace vx {

namespace detail {
[[noreturn]] inline void EmptyRefDereferenced(ObjectId id) {
  std::fprintf(stderr, "Ref: dereferenced %s handle (index %u, generation %u); test it with Get() first\n",
               id.generation == 0 ? "an empty" : "a stale", id.index, id.generation);
  std::abort();
}
}  // namespace detail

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
  // The target, which must be there (checked in debug and sanitizer builds).
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  T* Checked() const {
    T* t = Get();
#if VX_REF_CHECKS
    if (!t) detail::EmptyRefDereferenced(id_);
#endif
    return t;
  }

  ObjectId id_;
};

}  // namespace vx
