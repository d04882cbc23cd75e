// UiImGuiRenderer: draws the UI trees with ImGui draw lists (desktop builds only, library
// vx_ui_draw). The look comes from the components' data; this file only turns it into
// rounded rectangles, text, polylines and textures, and hosts ImGui text boxes for fields.
#pragma once

#include <functional>

struct ImFont;

namespace vx {

class UiImGuiRenderer {
 public:
  using FontProvider = std::function<ImFont*(bool bold, float pixelSize)>;
  // Fonts by weight and pixel size (the desktop passes Fonts::Get); default: ImGui's font.
  static void SetFontProvider(FontProvider fn);
  // Makes text layout measure with the real fonts (call once fonts are loaded).
  static void InstallTextMeasure();
  // Whether cached layers and frozen backdrops use their pictures (on by default; off draws
  // everything live, for benchmarks and comparisons).
  static void SetCaching(bool on);
  static bool caching();
  // Draws every active canvas in sort order. Call inside an ImGui frame (after NewFrame), before
  // the 3D pass: when behindFrozen() then says so, a backdrop's snapshot covers the window and
  // the 3D pass can be skipped this frame.
  static void Draw();
  static bool behindFrozen();
  // The UI of the last drawn frame: draw commands, triangles, and the pixels they cover (each
  // triangle's area clipped to its clip rectangle and the window; overlaps count every time).
  // Read after the frame is presented and before the next one draws.
  struct DrawStats {
    int draws = 0, triangles = 0;
    double pixels = 0;
  };
  static DrawStats LastFrameStats();
  // Lets go of a snapshot still waiting for its frame (call before the GL context goes).
  static void ReleasePending();
};

}  // namespace vx
