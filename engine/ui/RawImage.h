// RawImage: shows a texture id (a render texture, a picture) with a uv rectangle.
#pragma once

#include <cstdint>

#include "engine/ui/UiKind.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Math.h"

namespace vx {

class RawImage final : public Graphic {
 public:
  RawImage() { SetKindTag(static_cast<uint8_t>(UiKind::RawImage)); }
  uint32_t texture = 0;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  bool flipY = true;  // render textures come bottom row first
};

}  // namespace vx
