// Color: names follow the rich-text colours of common game engines (green is half green,
// lime the full one), so authored texts look as their authors expect.
#include "engine/ui/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace vx {

uint32_t Color::ToABGR8() const {
  // Clamping comes first so an out-of-range channel cannot spill into its neighbour's byte.
  // Rounding to nearest turns 0.5 into 128 (127.5 rounds up).
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

namespace {
struct Named { const char* name; Color color; };
// Names must be lower case, since Parse lowers its input before comparing. The "green" here is
// 128/255, slightly above the 0.5 of Color::Green(), so the two compare unequal although both pack
// to 128.
constexpr Named kNames[] = {
    {"red", Color::RGBA8(255, 0, 0)},       {"yellow", Color::RGBA8(255, 255, 0)},
    {"lime", Color::RGBA8(0, 255, 0)},      {"orange", Color::RGBA8(255, 165, 0)},
    {"green", Color::RGBA8(0, 128, 0)},     {"blue", Color::RGBA8(0, 0, 255)},
    {"white", Color::RGBA8(255, 255, 255)}, {"black", Color::RGBA8(0, 0, 0)},
    {"grey", Color::RGBA8(128, 128, 128)},  {"gray", Color::RGBA8(128, 128, 128)},
    {"cyan", Color::RGBA8(0, 255, 255)},    {"aqua", Color::RGBA8(0, 255, 255)},
    {"magenta", Color::RGBA8(255, 0, 255)}, {"fuchsia", Color::RGBA8(255, 0, 255)},
    {"brown", Color::RGBA8(165, 42, 42)},   {"purple", Color::RGBA8(128, 0, 128)},
    {"navy", Color::RGBA8(0, 0, 128)},      {"teal", Color::RGBA8(0, 128, 128)},
    {"olive", Color::RGBA8(128, 128, 0)},   {"maroon", Color::RGBA8(128, 0, 0)},
    {"silver", Color::RGBA8(192, 192, 192)},
};

// Value of one hex digit in either case, or -1 for any other character, which makes Parse reject
// the text.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  // Strips one matching pair of quotes. The size check keeps a lone quote character from counting
  // as both ends.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  if (!text.empty() && text[0] == '#') {
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" fills three entries and
    // gives 255, 128, 0, 255.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      int hi = Hex(hex[2 * i]), lo = Hex(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      v[i] = hi * 16 + lo;
    }
    return RGBA8(v[0], v[1], v[2], v[3]);
  }
  std::string lower(text);
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // non-ASCII bytes can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& n : kNames)
    if (lower == n.name) return n.color;
  return std::nullopt;
}

}  // namespace vx
