// Light: a directional light (shining along its object's forward, +z) or a point light at the
// object's position with a range. The renderer uses the first directional light and the 8
// point lights nearest to each camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderRegistry.h"

namespace vx {

enum class LightType { Directional, Point };

class Light final : public Component {
 public:
  Light() = default;
  Light(LightType t, RenderColor c, float i = 1.0f, float r = 10.0f) : type(t), color(c), intensity(i), range(r) {}

  LightType type = LightType::Directional;
  RenderColor color = RenderColor::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: no light beyond this distance

  static constexpr int kMaxPointLights = 8;

  void OnEnable() override { RenderRegistry<Light>::Add(this); }
  void OnDisable() override { RenderRegistry<Light>::Remove(this); }
  ~Light() override { RenderRegistry<Light>::Remove(this); }  // also when ended without OnDisable
};

}  // namespace vx
