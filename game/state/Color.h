// Color: an RGBA colour of the interface and the route themes, four floats in 0..1, written as
// [r, g, b, a] wherever it is stored.
#pragma once

namespace game {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  template <class V> void VisitFields(V&& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
  bool operator==(const Color&) const = default;
};

}  // namespace game
