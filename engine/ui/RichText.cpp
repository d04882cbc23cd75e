// RichText: a single pass with one style stack per tag kind, so a closing tag pops only its
// own kind (<b><color=red>x</b>y</color> keeps y red), as authored texts expect.
#include "engine/ui/RichText.h"

#include <charconv>

namespace vx {
namespace {

enum class Tag { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose };

struct ParsedTag {
  Tag tag = Tag::None;
  Color color;
  float size = 0;
};

// Reads the tag body between '<' and '>'.
ParsedTag ReadTag(std::string_view body) {
  ParsedTag t;
  if (body == "b") t.tag = Tag::BoldOpen;
  else if (body == "/b") t.tag = Tag::BoldClose;
  else if (body == "/color") t.tag = Tag::ColorClose;
  else if (body == "/size") t.tag = Tag::SizeClose;
  else if (body.starts_with("color=")) {
    if (auto c = Color::Parse(body.substr(6))) {
      t.tag = Tag::ColorOpen;
      t.color = *c;
    }
  } else if (body.starts_with("size=")) {
    std::string_view num = body.substr(5);
    float v = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec == std::errc() && end == num.data() + num.size() && v > 0) {
      t.tag = Tag::SizeOpen;
      t.size = v;
    }
  }
  return t;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view s, const TextStyle& base) {
  std::vector<TextRun> runs;
  ParseInto(s, base, runs);
  return runs;
}

void RichText::ParseInto(std::string_view s, const TextStyle& base, std::vector<TextRun>& runs) {
  // Style stacks kept between calls: parsing a label again does not allocate.
  static thread_local std::vector<Color> colors;
  static thread_local std::vector<float> sizes;
  colors.clear();
  sizes.clear();
  size_t count = 0;  // runs[0..count) are this parse's
  int bold = 0;
  auto current = [&] {
    return TextStyle{colors.empty() ? base.color : colors.back(), base.bold || bold > 0,
                     sizes.empty() ? base.size : sizes.back()};
  };
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    TextStyle st = current();
    if (count > 0 && runs[count - 1].style == st) {
      runs[count - 1].text += text;
    } else if (count < runs.size()) {
      runs[count].text.assign(text);
      runs[count++].style = st;
    } else {
      runs.push_back({std::string(text), st});
      ++count;
    }
  };

  size_t i = 0;
  while (i < s.size()) {
    size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) { emit(s.substr(i)); break; }
    emit(s.substr(i, lt - i));
    size_t gt = s.find('>', lt + 1);
    size_t nextLt = s.find('<', lt + 1);
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      emit(s.substr(lt, 1));  // a lone '<' is text
      i = lt + 1;
      continue;
    }
    ParsedTag t = ReadTag(s.substr(lt + 1, gt - lt - 1));
    bool consumed = true;
    switch (t.tag) {
      case Tag::ColorOpen: colors.push_back(t.color); break;
      case Tag::SizeOpen: sizes.push_back(t.size); break;
      case Tag::BoldOpen: ++bold; break;
      // A closing tag without its opening one is not markup: show it.
      case Tag::ColorClose: consumed = !colors.empty(); if (consumed) colors.pop_back(); break;
      case Tag::SizeClose: consumed = !sizes.empty(); if (consumed) sizes.pop_back(); break;
      case Tag::BoldClose: consumed = bold > 0; if (consumed) --bold; break;
      case Tag::None: consumed = false; break;
    }
    if (!consumed) emit(s.substr(lt, gt - lt + 1));
    i = gt + 1;
  }
  runs.resize(count);
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  for (const auto& r : Parse(markup, TextStyle{})) out += r.text;
  return out;
}

}  // namespace vx
