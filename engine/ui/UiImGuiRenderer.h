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
  // Draws every active canvas in sort order. Call inside an ImGui frame (after NewFrame).
  static void Draw();
};

}  // namespace vx
