// GlobalColors: the route colour themes and the two star-map colours.
#pragma once

#include <vector>

#include "game/state/Color.h"
#include "game/state/ThemeColor.h"

namespace game {

struct GlobalColors {
  std::vector<ThemeColor> themeColors;  // 0: most planets, 1: the planet types of color2Planets
  Color UIhighlightColor;
  Color UIDarkBlue;

  template <class V> void VisitFields(V&& v) {
    v("themeColors", themeColors);
    v("UIhighlightColor", UIhighlightColor);
    v("UIDarkBlue", UIDarkBlue);
  }
};

}  // namespace game
