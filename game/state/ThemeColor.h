// ThemeColor: one colour theme of the route: the colour of its lines and of its walls.
#pragma once

#include "game/state/Color.h"

namespace game {

struct ThemeColor {
  Color colorLines;
  Color colorWall;

  template <class V> void VisitFields(V&& v) {
    v("colorLines", colorLines);
    v("colorWall", colorWall);
  }
};

}  // namespace game
