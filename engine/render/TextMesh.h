// TextMesh: a 3D text label, drawn centred on its object as a camera-facing quad strip with
// the UI font, depth-tested against the scene. Plain data until a renderer draws it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderRegistry.h"

namespace vx {

class TextMesh final : public Component {
 public:
  TextMesh() = default;
  TextMesh(std::string t, RenderColor c, float size) : text(std::move(t)), color(c), characterSize(size) {}

  std::string text;  // UTF-8; '\n' starts a new line
  RenderColor color = RenderColor::White();
  float characterSize = 1.0f;  // height of one line in world units
  bool bold = true;

  void OnEnable() override { RenderRegistry<TextMesh>::Add(this); }
  void OnDisable() override { RenderRegistry<TextMesh>::Remove(this); }
  ~TextMesh() override { RenderRegistry<TextMesh>::Remove(this); }  // also when ended without OnDisable
};

}  // namespace vx
