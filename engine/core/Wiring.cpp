// Wiring: the problems are kept process-wide; the scene is the one the owner's object is in.
#include "engine/core/Wiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace vx {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> problems;
  return problems;
}
}  // namespace

const std::vector<std::string>& Wiring::Problems() { return List(); }
void Wiring::Clear() { List().clear(); }

void Wiring::Missing(const Component* owner, const char* field) {
  const GameObject* go = owner ? owner->gameObject() : nullptr;
  const Scene* scene = go ? go->scene() : nullptr;
  std::string problem = "scene '" + (scene ? scene->name() : std::string("?")) + "': object '" +
                        (go ? go->name() : std::string("?")) + "': field '" + field + "' is not wired";
  Log::Error(problem);
  List().push_back(std::move(problem));
}

}  // namespace vx
