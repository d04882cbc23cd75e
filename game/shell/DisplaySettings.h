// DisplaySettings: the player's map palette and text size, stored in the settings file. The
// options window sets them through this; the star map and every label read them.
#pragma once

#include <optional>
#include <string_view>

namespace game {

class DisplaySettings {
 public:
  enum class Palette { standard, colourblind };
  static constexpr const char* kPaletteKey = "MapPalette";  // "standard" or "colourblind"
  static constexpr const char* kTextSizeKey = "TextSize";   // 0.8 to 1.4
  static constexpr float kMinTextSize = 0.8f, kMaxTextSize = 1.4f;

  static Palette MapPalette();  // standard when unset or unknown
  static void SetMapPalette(Palette palette);  // the star map takes it when the room opens next
  static const char* Name(Palette palette);
  static std::optional<Palette> ParsePalette(std::string_view name);

  static float TextSize();            // the stored size, clamped; 1 when unset
  static void SetTextSize(float size);  // clamped, stored and applied to every label at once
  static void Apply();                  // the stored text size onto the UI (at start-up)
};

}  // namespace game
