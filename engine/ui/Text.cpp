// Text: markup parsed on demand (labels change rarely; the drawing code may cache by text).
#include "engine/ui/Text.h"

namespace vx {

std::vector<TextRun> Text::Runs() const {
  TextStyle base{color, bold, fontSize};
  if (richText) return RichText::Parse(text, base);
  if (text.empty()) return {};
  return {TextRun{text, base}};
}

TextLayoutResult Text::Layout(float width, float height) const {
  return TextLayout::Build(Runs(), width, height, alignment, wrap, lineSpacing);
}

}  // namespace vx
