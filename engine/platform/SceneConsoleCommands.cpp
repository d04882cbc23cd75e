// SceneConsoleCommands: positions and extents as the physics sees them. The box of a collider is
// its shape's axis-aligned extent at the object's scale around the world centre; rotation is
// ignored (what a script steers around is upright).
#include "engine/platform/SceneConsoleCommands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/AutomationConsole.h"

namespace vx {
namespace {

using json = nlohmann::json;

json Vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The collider keys ("center", "half", "trigger") and "velocity" appear only when the object has
// that component, so a reader must test for them.
json Describe(GameObject& go) {
  json o = {{"name", go.name()}, {"active", go.activeInHierarchy()}, {"position", Vec(go.transform()->position())}};
  if (auto* c = go.GetComponent<Collider>()) {
    const ColliderShape s = c->shape();
    const Vec3 scale = go.transform()->lossyScale();
    // Half extents before scaling: a box of size 2, 1, 4 gives 1, 0.5, 2.
    Vec3 half{s.size.x / 2, s.size.y / 2, s.size.z / 2};
    if (s.kind != ColliderShape::Kind::Box) {
      half = {s.radius, s.radius, s.radius};
      if (s.kind == ColliderShape::Kind::Capsule) {
        // Half the height counts from the centre to the tip, and never less than the radius:
        // radius 0.5 with height 2 gives 1, with height 0.6 it stays 0.5. Only the capsule's own
        // axis gets this value.
        const float along = std::max(s.radius, s.height / 2);
        (s.direction == 0 ? half.x : s.direction == 1 ? half.y : half.z) = along;
      }
    }
    const Vec3 p = go.transform()->position();
    // The offset keeps the sign of the scale, so a mirrored object has its centre on the other
    // side.
    const Vec3 centre{p.x + s.center.x * scale.x, p.y + s.center.y * scale.y, p.z + s.center.z * scale.z};
    o["center"] = Vec(centre);
    // Extents must not turn negative, hence the absolute scale: half 0.5 at scale -2 gives 1.
    o["half"] = Vec({half.x * std::fabs(scale.x), half.y * std::fabs(scale.y), half.z * std::fabs(scale.z)});
    o["trigger"] = c->isTrigger;
  }
  if (auto* rb = go.GetComponent<Rigidbody>()) o["velocity"] = Vec(rb->velocity());
  return o;
}

bool Tagged(const std::string& args, json& answer) {
  if (args.empty()) {
    answer["error"] = "usage: tagged TAG";
    return false;
  }
  std::vector<GameObject*> found;
  GameObject::FindGameObjectsWithTag(args, found);
  json list = json::array();
  // A tag without objects still succeeds, with an empty list.
  for (GameObject* go : found) list.push_back(Describe(*go));
  answer["tag"] = args;
  answer["objects"] = std::move(list);
  return true;
}

bool Position(const std::string& args, json& answer) {
  // The whole argument is the path, so spaces in it are kept; the error quotes at most 80
  // characters of it.
  GameObject* go = args.empty() ? nullptr : AutomationConsole::ResolvePath(args);
  if (!go) {
    answer["error"] = "no object '" + args.substr(0, 80) + "'";
    return false;
  }
  answer["object"] = Describe(*go);
  return true;
}

}  // namespace

void RegisterSceneConsoleCommands() {
  AutomationConsole::RegisterCommand("tagged", Tagged);
  AutomationConsole::RegisterCommand("position", Position);
}

}  // namespace vx
