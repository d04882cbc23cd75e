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

struct Piece {  // a word, a run of spaces, or a line break, in one style; a view into its run
  std::string_view text;
  TextStyle style;
  enum Kind { Word, Space, Break } kind;
};

struct Line {  // out.runs[firstRun, endRun)
  size_t firstRun = 0, endRun = 0;
  float width = 0;        // including trailing spaces
  float inkWidth = 0;     // without trailing spaces
  float maxSize = 0;
  float height = 0;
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
  TextLayoutResult out;
  BuildInto(runs, width, height, anchor, wrap, lineSpacing, out);
  return out;
}

void TextLayout::BuildInto(const std::vector<TextRun>& runs, float width, float height, TextAnchor anchor, bool wrap,
                           float lineSpacing, TextLayoutResult& out) {
  // Scratch kept between calls, and out's runs reused in place: laying a label out again (a
  // new number, an animated rectangle) does not allocate once the storage has grown.
  static thread_local std::vector<Piece> pieces;
  static thread_local std::vector<Line> lines;
  pieces.clear();
  lines.clear();
  // Split runs into pieces.
  for (const auto& r : runs) {
    const std::string_view text = r.text;
    size_t i = 0;
    while (i < text.size()) {
      char c = text[i];
      Piece::Kind kind = c == '\n' ? Piece::Break : (c == ' ' || c == '\t') ? Piece::Space : Piece::Word;
      size_t j = i + 1;
      if (kind != Piece::Break)
        while (j < text.size()) {
          char d = text[j];
          Piece::Kind k2 = d == '\n' ? Piece::Break : (d == ' ' || d == '\t') ? Piece::Space : Piece::Word;
          if (k2 != kind) break;
          ++j;
        }
      pieces.push_back({text.substr(i, j - i), r.style, kind});
      i = j;
    }
  }

  size_t count = 0;  // out.runs[0..count) are this layout's
  lines.emplace_back();
  auto append = [&](std::string_view text, const TextStyle& st, bool space) {
    Line& l = lines.back();
    float w = Measure(text, st.size, st.bold);
    if (l.endRun > l.firstRun && out.runs[count - 1].style == st &&
        out.runs[count - 1].position.x + out.runs[count - 1].width == l.width) {
      out.runs[count - 1].text += text;
      out.runs[count - 1].width += w;
    } else {
      if (count == out.runs.size()) out.runs.emplace_back();
      PlacedRun& r = out.runs[count++];
      r.text.assign(text);
      r.style = st;
      r.position = {l.width, 0};
      r.width = w;
      l.endRun = count;
    }
    l.width += w;
    if (!space) l.inkWidth = l.width;
    l.maxSize = std::max(l.maxSize, st.size);
  };
  auto newLine = [&](bool wrapped) {
    lines.emplace_back();
    lines.back().wrapped = wrapped;
    lines.back().firstRun = lines.back().endRun = count;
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
      if (!(lines.back().wrapped && lines.back().endRun == lines.back().firstRun)) append(p.text, p.style, true);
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
        const std::string_view t = pieces[k].text;
        for (size_t c = 0; c < t.size();) {
          size_t n = CodePointLength(static_cast<unsigned char>(t[c]));
          const std::string_view ch = t.substr(c, n);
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
  out.runs.resize(count);

  float fallback = runs.empty() ? 0 : runs.front().style.size;
  float total = 0, maxW = 0;
  for (auto& l : lines) {
    if (l.maxSize == 0) l.maxSize = fallback;
    l.height = LineHeight(l.maxSize) * lineSpacing;
    total += l.height;
    maxW = std::max(maxW, l.inkWidth);
  }
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float y = row == 0 ? 0 : row == 1 ? (height - total) / 2 : height - total;
  for (const Line& l : lines) {
    float x = col == 0 ? 0 : col == 1 ? (width - l.inkWidth) / 2 : width - l.inkWidth;
    for (size_t ri = l.firstRun; ri < l.endRun; ++ri) {
      PlacedRun& r = out.runs[ri];
      r.position.x += x;
      // Runs of one line share a baseline: smaller text sits lower.
      r.position.y = y + l.height - LineHeight(r.style.size) * lineSpacing;
    }
    y += l.height;
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size = {maxW, total};
}

}  // namespace vx
