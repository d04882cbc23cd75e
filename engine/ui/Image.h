// Image: a filled rectangle — a colour, an optional texture, rounded corners, an outline.
#pragma once

#include <cstdint>

#include "engine/ui/UiKind.h"
#include "engine/ui/Graphic.h"

namespace vx {

class Image final : public Graphic {
 public:
  Image() { SetKindTag(static_cast<uint8_t>(UiKind::Image)); }
  uint32_t texture = 0;      // a texture id of the renderer; 0 draws the plain colour
  float cornerRadius = 0;    // canvas units
  float outlineWidth = 0;    // canvas units; 0 draws no outline
  Color outlineColor = Color::RGBA8(255, 255, 255, 60);
  bool preserveAspect = false;
  float textureAspect = 1;   // width / height of the texture, for preserveAspect
};

}  // namespace vx
