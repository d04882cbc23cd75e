// Text: markup parsed on demand (labels change rarely; the drawing code may cache by text).
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace vx {
namespace {

float gFontScale = 1;

void ScaleRuns(std::vector<TextRun>& runs, float scale) {
  if (scale == 1) return;
  for (TextRun& r : runs) r.style.size *= scale;
}

bool Overflows(const TextLayoutResult& l, float width, float height) {
  return l.size.x > width + 0.5f || l.size.y > height + 0.5f;
}

}  // namespace

void Text::SetFontScale(float scale) { gFontScale = std::clamp(scale, 0.5f, 2.0f); }
float Text::FontScale() { return gFontScale; }

std::vector<TextRun> Text::Runs() const {
  TextStyle base{color, bold, fontSize};
  std::vector<TextRun> runs;
  if (richText) runs = RichText::Parse(text, base);
  else if (!text.empty()) runs = {TextRun{text, base}};
  ScaleRuns(runs, gFontScale);
  return runs;
}

const TextLayoutResult& Text::Layout(float width, float height) const {
  const float scale = Canvas::scaleFactor();
  const uint64_t generation = TextLayout::MeasureGeneration();
  const LayoutKey& k = layoutKey_;
  bool same = layoutValid_ && k.text == text && k.color == color && k.fontSize == fontSize &&
              k.lineSpacing == lineSpacing && k.width == width && k.height == height && k.scale == scale &&
              k.alignment == alignment && k.bold == bold && k.wrap == wrap && k.richText == richText &&
              k.measureGeneration == generation && k.fontScale == gFontScale;
  if (!same) {
    // Parse again only when the markup or its base style changed (an animated rectangle only
    // lays out again); both reuse their storage, so neither allocates in a steady frame.
    // Scaled runs are parsed afresh, so their sizes never drift from scaling back and forth.
    const bool sameRuns = layoutValid_ && k.text == text && k.color == color && k.fontSize == fontSize &&
                          k.bold == bold && k.richText == richText && runsScale_ == 1 && gFontScale == 1;
    if (!sameRuns) {
      TextStyle base{color, bold, fontSize};
      if (richText) {
        RichText::ParseInto(text, base, runs_);
      } else {
        runs_.resize(text.empty() ? 0 : 1);
        if (!text.empty()) {
          runs_[0].text.assign(text);
          runs_[0].style = base;
        }
      }
      ScaleRuns(runs_, gFontScale);
      runsScale_ = gFontScale;
    }
    layoutKey_.text.assign(text);  // keeps its capacity
    layoutKey_.color = color;
    layoutKey_.fontSize = fontSize;
    layoutKey_.lineSpacing = lineSpacing;
    layoutKey_.width = width;
    layoutKey_.height = height;
    layoutKey_.scale = scale;
    layoutKey_.alignment = alignment;
    layoutKey_.bold = bold;
    layoutKey_.wrap = wrap;
    layoutKey_.richText = richText;
    layoutKey_.measureGeneration = generation;
    layoutKey_.fontScale = gFontScale;
    TextLayout::BuildInto(runs_, width, height, alignment, wrap, lineSpacing, layout_);
    // A larger text size grows a label only as far as its rectangle holds it: one that would
    // overflow steps back toward its authored size (never below it).
    for (float applied = gFontScale; applied > 1 && Overflows(layout_, width, height);) {
      const float next = std::max(1.0f, applied - 0.1f);
      ScaleRuns(runs_, next / applied);
      applied = runsScale_ = next;
      TextLayout::BuildInto(runs_, width, height, alignment, wrap, lineSpacing, layout_);
    }
    layoutValid_ = true;
  }
  return layout_;
}

}  // namespace vx
