// RenderColor: an RGBA colour of the renderer (materials, lights, fog, particles), four floats in
// 0..1 in display space. Plain data so headless code can author it without a renderer.
#pragma once

namespace vx {

struct RenderColor {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr RenderColor operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr RenderColor operator+(RenderColor o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const RenderColor&) const = default;
  constexpr RenderColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // From 0xRRGGBB (alpha 1), the way colours are usually picked.
  static constexpr RenderColor Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr RenderColor White() { return {1, 1, 1, 1}; }
  static constexpr RenderColor Black() { return {0, 0, 0, 1}; }
  static constexpr RenderColor Clear() { return {0, 0, 0, 0}; }
};

constexpr RenderColor LerpColor(RenderColor a, RenderColor b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace vx
