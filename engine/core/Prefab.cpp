// The prefab table and Instantiate.
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace vx {
namespace {
// Keeps builders by name in one table made on first use; Instantiate looks a name up, creates and
// places a root object, then runs the builder on it.
std::map<std::string, PrefabBuilder>& Table() {
  static std::map<std::string, PrefabBuilder> table;
  return table;
}
}  // namespace

void Prefabs::Register(const std::string& name, PrefabBuilder builder) { Table()[name] = std::move(builder); }
bool Prefabs::Has(const std::string& name) { return Table().count(name) > 0; }
void Prefabs::Clear() { Table().clear(); }

GameObject* Instantiate(const std::string& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  auto it = Table().find(prefab);
  if (it == Table().end()) {
    Log::Error("Instantiate: no prefab named '", prefab, "'");
    return nullptr;
  }
  Runtime& rt = Runtime::Get();
  // While the batch is open, components the builder attaches are only queued; EndActivationBatch
  // wakes them once their fields are set.
  rt.BeginActivationBatch();
  GameObject* root = GameObject::Create(prefab, parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  it->second(*root);
  rt.EndActivationBatch();
  return root;
}

}  // namespace vx
