// Fireball: the look of an explosion left on the road. Each time it is shown it swells from a
// small ball to its full size while its light dies down, then burns out: its meshes and lights
// switch off, so an explosion that stays in the scene costs nothing once it is over.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {
class MeshRenderer;
}

namespace game {

class Fireball : public vx::Component {
 public:
  float burnSeconds = 1.2f;  // authored: from the bang until it is out
  float startScale = 0.3f;   // of the full size, at the bang

  Fireball() { meshes_.reserve(kMeshRoom); }  // made with the route, not at the bang

  void OnEnable() override;
  void Update() override;

  bool burning() const { return burning_; }

 private:
  void Show(bool on);

  static constexpr size_t kMeshRoom = 8;
  std::vector<vx::MeshRenderer*> meshes_;  // its meshes, found anew at each switch
  float age_ = 0;
  float fullIntensity_ = -1;  // the light's authored intensity, read at the first bang
  vx::Vec3 fullScale_{1, 1, 1};
  bool burning_ = false;
};

}  // namespace game
