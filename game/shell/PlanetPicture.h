// PlanetPicture: the picture of one planet type as the control room shows it — a disc in the
// type's base colour with an accent rim (a plain record; indexed by planet type).
#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace game {

struct PlanetPicture {
  vx::Color base = vx::Color::White();
  vx::Color accent = vx::Color::White();
  bool hasRings = false;

  // Shows this picture on a round image (colour and rim; the image keeps its size).
  void ApplyTo(vx::Image& image) const {
    image.color = base;
    image.outlineColor = accent;
    image.outlineWidth = hasRings ? 7.0f : 4.0f;
  }
};

}  // namespace game
