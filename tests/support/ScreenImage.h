// ScreenImage: a PNG screenshot read back as RGBA for the screenshot tests, and counting the
// pixels of a box (given in 1920×1080 reference units, y down) that a test's predicate accepts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace vx::test {

struct ScreenImage {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  explicit ScreenImage(const std::filesystem::path& file) {
    int n = 0;
    unsigned char* p = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (p) rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
    stbi_image_free(p);
  }
  bool loaded() const { return !rgba.empty(); }
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

struct ReferenceBox {
  float x0, y0, x1, y1;  // reference units (1920×1080), y down
};

template <class Pred> int CountPixels(const ScreenImage& img, ReferenceBox b, Pred pred) {
  const float s = static_cast<float>(img.w) / 1920.0f;
  int hit = 0;
  for (int y = static_cast<int>(b.y0 * s); y < static_cast<int>(b.y1 * s); ++y)
    for (int x = static_cast<int>(b.x0 * s); x < static_cast<int>(b.x1 * s); ++x) hit += pred(img.At(x, y));
  return hit;
}

// The share of a box's pixels that the predicate accepts (0 for an empty box).
template <class Pred> float Share(const ScreenImage& img, ReferenceBox b, Pred pred) {
  const float s = static_cast<float>(img.w) / 1920.0f;
  const int cols = static_cast<int>(b.x1 * s) - static_cast<int>(b.x0 * s);
  const int rows = static_cast<int>(b.y1 * s) - static_cast<int>(b.y0 * s);
  const int all = cols > 0 && rows > 0 ? cols * rows : 0;
  return all ? static_cast<float>(CountPixels(img, b, pred)) / static_cast<float>(all) : 0;
}

// The horizontal span (reference units) of the box's columns holding a pixel that matches.
template <class Pred> float Span(const ScreenImage& img, ReferenceBox b, Pred pred) {
  const float s = static_cast<float>(img.w) / 1920.0f;
  int first = -1, last = -1;
  for (int x = static_cast<int>(b.x0 * s); x < static_cast<int>(b.x1 * s); ++x)
    for (int y = static_cast<int>(b.y0 * s); y < static_cast<int>(b.y1 * s); ++y)
      if (pred(img.At(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : static_cast<float>(last - first) / s;
}

}  // namespace vx::test
