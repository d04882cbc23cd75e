// Text: markup parsed on demand (labels change rarely; the drawing code may cache by text).
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"

namespace vx {

std::vector<TextRun> Text::Runs() const {
  TextStyle base{color, bold, fontSize};
  if (richText) return RichText::Parse(text, base);
  if (text.empty()) return {};
  return {TextRun{text, base}};
}

const TextLayoutResult& Text::Layout(float width, float height) const {
  const float scale = Canvas::scaleFactor();
  const uint64_t generation = TextLayout::MeasureGeneration();
  const LayoutKey& k = layoutKey_;
  bool same = layoutValid_ && k.text == text && k.color == color && k.fontSize == fontSize &&
              k.lineSpacing == lineSpacing && k.width == width && k.height == height && k.scale == scale &&
              k.alignment == alignment && k.bold == bold && k.wrap == wrap && k.richText == richText &&
              k.measureGeneration == generation;
  if (!same) {
    layoutKey_ = {text, color, fontSize, lineSpacing, width, height, scale, alignment, bold, wrap, richText, generation};
    layout_ = TextLayout::Build(Runs(), width, height, alignment, wrap, lineSpacing);
    layoutValid_ = true;
  }
  return layout_;
}

}  // namespace vx
