// StaticBatch: the meshes of objects that never move, merged into one mesh per set of materials
// under a parent, so many small objects sharing their materials cost one draw per material
// instead of one each (a software rasteriser pays per draw). The objects stay — colliders, tags
// and names — only their renderers are switched off.
#pragma once

#include <string>
#include <vector>

namespace vx {

class GameObject;
class MeshRenderer;

class StaticBatch {
 public:
  // Merges the enabled, opaque renderers given (at their objects' current transforms) into new
  // children of `parent` named `name`, one per distinct material list, and disables the
  // originals. Answers how many merged objects it made. Call it after the objects are placed.
  static int Combine(const std::vector<MeshRenderer*>& renderers, GameObject* parent, const std::string& name);
};

}  // namespace vx
