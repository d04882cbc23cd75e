// Prefabs are named builders. Instantiate creates the root object with the prefab's name, lets
// the builder fill it, and wakes it only afterwards, so builders set fields before Awake.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace vx {

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefabs {
 public:
  static void Register(const std::string& name, PrefabBuilder builder);
  static bool Has(const std::string& name);
  static void Clear();
};

// nullptr (and a log line) when no prefab has that name.
GameObject* Instantiate(const std::string& prefab, Vec3 position = {}, Quat rotation = {},
                        GameObject* parent = nullptr);

}  // namespace vx
