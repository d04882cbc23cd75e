// Fonts: DejaVu Sans and Sans Bold (found through fontconfig) loaded into the ImGui atlas at a
// fixed ladder of pixel sizes; UI and 3D text pick the nearest size. A missing font falls back
// to ImGui's built-in one with a warning.
#pragma once

#include <array>
#include <string>

struct ImFont;

namespace vx {

class Fonts {
 public:
  static constexpr std::array<float, 9> kSizes = {16, 20, 24, 28, 32, 40, 48, 64, 80};

  // Adds every size of both faces to the current ImGui context's atlas; call before the
  // renderer backend builds the font texture. False (with `warning`) when a face fell back.
  static bool Load(std::string* warning);
  // The loaded font of the size nearest to `pixelSize` (ImGui's default font if none loaded).
  static ImFont* Get(bool bold, float pixelSize);
  // Forgets the fonts (the ImGui context that owned them is gone).
  static void Reset();
  // The file of a face through fontconfig ("" when fontconfig has no such family).
  static std::string FindFile(const char* family, bool bold);
};

}  // namespace vx
