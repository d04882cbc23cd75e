// Wiring: the references a scene build says it cannot do without. Require() checks one field at
// once; a missing one is an error naming scene, object and field (logged and kept for tests), so
// a mis-wired scene is found when it is built, not later as a call that silently does nothing.
// References the game treats as optional are simply not required.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {

class Wiring {
 public:
  // `owner`'s field named `field` must hold a live target.
  template <class T>
  static void Require(const Component* owner, const char* field, const Ref<T>& ref) {
    if (!ref.Get()) Missing(owner, field);
  }
  // Every element of a required list must be live (the list itself may be authored empty).
  template <class T>
  static void RequireEach(const Component* owner, const char* field, const std::vector<Ref<T>>& refs) {
    for (size_t i = 0; i < refs.size(); ++i)
      if (!refs[i].Get()) Missing(owner, (std::string(field) + "[" + std::to_string(i) + "]").c_str());
  }

  // "scene 'S': object 'O': field 'F' is not wired", one per missing reference since the last Clear.
  static const std::vector<std::string>& Problems();
  static void Clear();

 private:
  static void Missing(const Component* owner, const char* field);
};

}  // namespace vx

// Requires `comp->field`, naming the field as written.
#define VX_REQUIRE(comp, field) ::vx::Wiring::Require((comp), #field, (comp)->field)
#define VX_REQUIRE_EACH(comp, field) ::vx::Wiring::RequireEach((comp), #field, (comp)->field)
