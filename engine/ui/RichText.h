// RichText: the inline markup of text controls — <color=NAME|#RRGGBB[AA]>, <b>, <size=N> and
// their closing tags, nested — parsed into styled runs. Unknown or malformed tags stay as
// literal text; a tag left open runs to the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace vx {

struct TextStyle {
  Color color = Color::White();
  bool bold = false;
  float size = 32;
  constexpr bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Runs in order; neighbours with the same style are merged; no empty runs.
  static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base);
  // The same into `out`, reusing its runs' storage (no allocation once it has held as many).
  static void ParseInto(std::string_view markup, const TextStyle& base, std::vector<TextRun>& out);
  // The text without the tags that Parse understands.
  static std::string Strip(std::string_view markup);
};

}  // namespace vx
