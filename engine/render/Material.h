// Material: how one submesh looks — base colour (alpha below 1 draws it as transparent, after
// the opaque geometry), emissive colour added unlit, and a specular strength.
#pragma once

#include "engine/render/RenderColor.h"

namespace vx {

struct Material {
  RenderColor color = RenderColor::White();
  RenderColor emissive = RenderColor::Clear();  // rgb added after lighting; alpha unused
  float specular = 0.25f;           // 0: matte, 1: glossy highlight

  bool transparent() const { return color.a < 0.999f; }
};

}  // namespace vx
