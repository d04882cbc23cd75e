// RenderSettings: the look of a scene — ambient light, exponential fog and the starfield
// backdrop. The renderer uses the first enabled one (a scene without one gets the defaults).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderRegistry.h"

namespace vx {

class RenderSettings final : public Component {
 public:
  RenderColor ambientColor = {0.25f, 0.25f, 0.3f, 1};
  RenderColor fogColor = {0.02f, 0.02f, 0.06f, 1};
  float fogDensity = 0;     // per world unit; visibility falls as exp(-density * distance)
  bool starfield = false;
  // Opaque depth first, then colour: each covered pixel is lit once. Pays off where large surfaces
  // hide each other (a room behind its desks); costs a second geometry pass elsewhere.
  bool depthPrepass = false;
  float starDensity = 0.5f;  // 0..1 of the star budget
  float starBrightness = 1.0f;

  void OnEnable() override { RenderRegistry<RenderSettings>::Add(this); }
  void OnDisable() override { RenderRegistry<RenderSettings>::Remove(this); }
  ~RenderSettings() override { RenderRegistry<RenderSettings>::Remove(this); }  // also when ended without OnDisable
};

}  // namespace vx
