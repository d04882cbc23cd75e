// Graphic: the base of drawn controls (Image, RawImage, Text, Arc): a colour and whether the
// pointer can hit it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace vx {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // false: the pointer passes through

  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }
};

}  // namespace vx
