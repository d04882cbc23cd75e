// Text: a label with rich-text markup, wrapping and one of nine alignments.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace vx {

class Text final : public Graphic {
 public:
  std::string text;  // markup included
  float fontSize = 32;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;  // false shows the tags as written
  float lineSpacing = 1;

  Text() { raycastTarget = false; }  // labels let the pointer through to their button
  void SetText(std::string t) { text = std::move(t); }
  std::vector<TextRun> Runs() const;
  // The placed runs inside a rectangle of width × height canvas units.
  TextLayoutResult Layout(float width, float height) const;
};

}  // namespace vx
