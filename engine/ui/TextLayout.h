// TextLayout: lines of styled runs placed inside a rectangle — greedy word wrapping, explicit
// line breaks, nine alignments. Widths come from a measure function the drawing code installs
// (ImGui fonts on desktop); headless runs use a fixed-advance estimate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace vx {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct PlacedRun {
  std::string text;
  TextStyle style;
  Vec2 position;  // top left, relative to the rectangle's top left, y down
  float width = 0;
};

struct TextLayoutResult {
  std::vector<PlacedRun> runs;
  int lineCount = 0;
  Vec2 size;  // of the text block
};

class TextLayout {
 public:
  // Width of `text` in one style, in the same units as the style's size.
  using MeasureFn = std::function<float(std::string_view text, float size, bool bold)>;
  static void SetMeasure(MeasureFn fn);  // nullptr restores the estimate
  // Changes whenever the measure does (cached layouts compare it).
  static uint64_t MeasureGeneration();
  static float Measure(std::string_view text, float size, bool bold);
  static float LineHeight(float size) { return size * 1.15f; }

  static TextLayoutResult Build(const std::vector<TextRun>& runs, float width, float height,
                                TextAnchor anchor, bool wrap, float lineSpacing = 1);
  // The same into `out`, reusing its runs' storage: no allocation once it has held as much.
  static void BuildInto(const std::vector<TextRun>& runs, float width, float height, TextAnchor anchor, bool wrap,
                        float lineSpacing, TextLayoutResult& out);
};

}  // namespace vx
