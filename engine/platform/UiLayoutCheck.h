// UiLayoutCheck: walks the visible UI below one object (a window) as it is laid out now and
// reports what a player would see as broken: a text whose laid-out block is larger than its
// rectangle (clipped, truncated or spilling out), two controls or labels whose rectangles
// overlap (or one cut off by a later-drawn opaque panel), and anything reaching past the screen. What is hidden is not judged: inactive
// objects, a transparent canvas group, parts scrolled out of a viewport, and whatever lies
// fully under a later-drawn opaque panel. Text widths come from the installed measure, so a
// windowed run checks with the real fonts.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace vx {

class GameObject;

struct UiLayoutProblem {
  enum class Kind { Clipped, Overlap, Offscreen };
  Kind kind = Kind::Clipped;
  std::string path;   // names from the checked object down, '/'-separated
  std::string other;  // the second object of an overlap
  Rect rect, otherRect;  // canvas units
  std::string detail;    // what does not fit, readable
  static const char* KindName(Kind k);
};

class UiLayoutCheck {
 public:
  // Canvas units a rectangle may exceed or overlap by before it counts (rounding of layouts).
  static constexpr float kTolerance = 1.0f;
  // Opacity from which an image hides what lies fully under it.
  static constexpr float kOpaque = 0.95f;

  // `judged`: how many controls and labels were seen and judged (0 says nothing was checked).
  static std::vector<UiLayoutProblem> Check(const GameObject& root, int* judged = nullptr);
};

// Adds the console command `layout PATH`: {"problems": [{"kind", "path", "other", "detail",
// "rect", "otherRect"}...] (rectangles as x, y, width, height in canvas units, y up),
// "checked": number of controls and labels judged}.
void RegisterLayoutConsoleCommand();

}  // namespace vx
