// RenderRegistry: the enabled render components of each kind, kept by their OnEnable/OnDisable
// so the renderer walks short lists instead of searching the scenes (and allocates nothing).
#pragma once

#include <algorithm>
#include <vector>

namespace vx {

template <class T> class RenderRegistry {
 public:
  static const std::vector<T*>& All() { return list(); }
  static void Add(T* item) { list().push_back(item); }
  static void Remove(T* item) { std::erase(list(), item); }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace vx
