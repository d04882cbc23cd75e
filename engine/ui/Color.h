// Color: an RGBA colour in 0..1 floats and the colour names and hex forms that rich-text
// markup and authored UI accept.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Packed as ImGui's IM_COL32 (A in the high byte, R in the low byte).
  uint32_t ToABGR8() const;
  static constexpr Color RGBA8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 0.5f, 0, 1}; }
  static constexpr Color Lime() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
  static constexpr Color Orange() { return {1, 0.647f, 0, 1}; }

  // A colour name (red, yellow, lime, orange, green, blue, white, black, grey/gray, cyan,
  // magenta, ...), "#RRGGBB" or "#RRGGBBAA"; empty when the text is neither.
  static std::optional<Color> Parse(std::string_view text);
};

}  // namespace vx
