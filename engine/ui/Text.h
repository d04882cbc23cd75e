// Text: a label with rich-text markup, wrapping and one of nine alignments.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiKind.h"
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

  Text() {
    raycastTarget = false;
    SetKindTag(static_cast<uint8_t>(UiKind::Text));
  }  // labels let the pointer through to their button
  void SetText(std::string t) { text = std::move(t); }
  std::vector<TextRun> Runs() const;
  // The placed runs inside a rectangle of width × height canvas units. Kept until the text, its
  // style, the rectangle, the canvas scale or the font measure change, so drawing an unchanged
  // label every frame neither parses nor allocates.
  const TextLayoutResult& Layout(float width, float height) const;

  // One scale on every label's font sizes (markup sizes included), applied at layout time so
  // each label wraps anew inside its rectangle: the player's text size. Clamped to 0.5–2.
  static void SetFontScale(float scale);
  static float FontScale();

 private:
  struct LayoutKey {
    std::string text;
    Color color;
    float fontSize = 0, lineSpacing = 0, width = 0, height = 0, scale = 0, fontScale = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false, wrap = false, richText = false;
    uint64_t measureGeneration = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  mutable LayoutKey layoutKey_;
  mutable std::vector<TextRun> runs_;  // parsed markup of layoutKey_.text
  mutable TextLayoutResult layout_;
  mutable bool layoutValid_ = false;
  mutable float runsScale_ = 1;  // the font scale runs_ carry
};

}  // namespace vx
