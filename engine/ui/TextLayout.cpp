// TextLayout: words are sequences of non-space characters that may span several styled runs;
// a line breaks before a word that would overflow, and a word wider than the line breaks
// between characters. Trailing spaces of a wrapped line do not count for its width.
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace vx {
namespace {

TextLayout::MeasureFn& MeasureSlot() {
  static TextLayout::MeasureFn fn;
  return fn;
}

size_t CodePointLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

struct Piece {  // a word, a run of spaces, or a line break, in one style
  std::string text;
  TextStyle style;
  enum Kind { Word, Space, Break } kind;
};

struct Line {
  std::vector<PlacedRun> runs;
  float width = 0;        // including trailing spaces
  float inkWidth = 0;     // without trailing spaces
  float maxSize = 0;
  bool wrapped = false;   // started by wrapping, not by a line break
};

}  // namespace

namespace {
uint64_t gMeasureGeneration = 1;
}

void TextLayout::SetMeasure(MeasureFn fn) {
  MeasureSlot() = std::move(fn);
  ++gMeasureGeneration;
}

uint64_t TextLayout::MeasureGeneration() { return gMeasureGeneration; }

float TextLayout::Measure(std::string_view text, float size, bool bold) {
  if (MeasureSlot()) return MeasureSlot()(text, size, bold);
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += CodePointLength(static_cast<unsigned char>(text[i]))) ++n;
  return static_cast<float>(n) * size * (bold ? 0.58f : 0.52f);
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, float width, float height,
                                   TextAnchor anchor, bool wrap, float lineSpacing) {
  // Split runs into pieces.
  std::vector<Piece> pieces;
  for (const auto& r : runs) {
    size_t i = 0;
    while (i < r.text.size()) {
      char c = r.text[i];
      Piece::Kind kind = c == '\n' ? Piece::Break : (c == ' ' || c == '\t') ? Piece::Space : Piece::Word;
      size_t j = i + 1;
      if (kind != Piece::Break)
        while (j < r.text.size()) {
          char d = r.text[j];
          Piece::Kind k2 = d == '\n' ? Piece::Break : (d == ' ' || d == '\t') ? Piece::Space : Piece::Word;
          if (k2 != kind) break;
          ++j;
        }
      pieces.push_back({r.text.substr(i, j - i), r.style, kind});
      i = j;
    }
  }

  std::vector<Line> lines(1);
  auto append = [&](const std::string& text, const TextStyle& st, bool space) {
    Line& l = lines.back();
    float w = Measure(text, st.size, st.bold);
    if (!l.runs.empty() && l.runs.back().style == st &&
        l.runs.back().position.x + l.runs.back().width == l.width) {
      l.runs.back().text += text;
      l.runs.back().width += w;
    } else {
      l.runs.push_back({text, st, {l.width, 0}, w});
    }
    l.width += w;
    if (!space) l.inkWidth = l.width;
    l.maxSize = std::max(l.maxSize, st.size);
  };
  auto newLine = [&](bool wrapped) {
    lines.emplace_back();
    lines.back().wrapped = wrapped;
  };

  for (size_t i = 0; i < pieces.size();) {
    const Piece& p = pieces[i];
    if (p.kind == Piece::Break) {
      if (lines.back().maxSize == 0) lines.back().maxSize = p.style.size;
      newLine(false);
      ++i;
      continue;
    }
    if (p.kind == Piece::Space) {
      if (!(lines.back().wrapped && lines.back().runs.empty())) append(p.text, p.style, true);
      ++i;
      continue;
    }
    // A word: consecutive Word pieces (across styles).
    size_t j = i;
    float w = 0;
    while (j < pieces.size() && pieces[j].kind == Piece::Word) {
      w += Measure(pieces[j].text, pieces[j].style.size, pieces[j].style.bold);
      ++j;
    }
    if (wrap && lines.back().inkWidth > 0 && lines.back().width + w > width) newLine(true);
    if (wrap && w > width) {
      // Break the word between characters.
      for (size_t k = i; k < j; ++k) {
        const std::string& t = pieces[k].text;
        for (size_t c = 0; c < t.size();) {
          size_t n = CodePointLength(static_cast<unsigned char>(t[c]));
          std::string ch = t.substr(c, n);
          float cw = Measure(ch, pieces[k].style.size, pieces[k].style.bold);
          if (lines.back().inkWidth > 0 && lines.back().width + cw > width) newLine(true);
          append(ch, pieces[k].style, false);
          c += n;
        }
      }
    } else {
      for (size_t k = i; k < j; ++k) append(pieces[k].text, pieces[k].style, false);
    }
    i = j;
  }

  TextLayoutResult out;
  float fallback = runs.empty() ? 0 : runs.front().style.size;
  float total = 0, maxW = 0;
  std::vector<float> lineHeights;
  for (auto& l : lines) {
    if (l.maxSize == 0) l.maxSize = fallback;
    float h = LineHeight(l.maxSize) * lineSpacing;
    lineHeights.push_back(h);
    total += h;
    maxW = std::max(maxW, l.inkWidth);
  }
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float y = row == 0 ? 0 : row == 1 ? (height - total) / 2 : height - total;
  for (size_t li = 0; li < lines.size(); ++li) {
    Line& l = lines[li];
    float x = col == 0 ? 0 : col == 1 ? (width - l.inkWidth) / 2 : width - l.inkWidth;
    for (auto& r : l.runs) {
      r.position.x += x;
      // Runs of one line share a baseline: smaller text sits lower.
      r.position.y = y + lineHeights[li] - LineHeight(r.style.size) * lineSpacing;
      out.runs.push_back(std::move(r));
    }
    y += lineHeights[li];
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size = {maxW, total};
  return out;
}

}  // namespace vx
