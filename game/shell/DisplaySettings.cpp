// DisplaySettings: unknown or out-of-range stored values fall back to the defaults rather than
// failing, so a hand-edited settings file never breaks the start.
#include "game/shell/DisplaySettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace game {

// Keeps two display choices in PlayerPrefs and checks them on reading as well as on writing. A
// palette is stored by name: Name writes the words that ParsePalette accepts, so a new palette
// needs an entry in both. A text size goes from SetTextSize into the store, and Apply reads it
// back through TextSize to set the font scale.
DisplaySettings::Palette DisplaySettings::MapPalette() {
  return ParsePalette(vx::PlayerPrefs::GetString(kPaletteKey, "standard")).value_or(Palette::standard);
}

void DisplaySettings::SetMapPalette(Palette palette) { vx::PlayerPrefs::SetString(kPaletteKey, Name(palette)); }

const char* DisplaySettings::Name(Palette palette) {
  return palette == Palette::colourblind ? "colourblind" : "standard";
}

std::optional<DisplaySettings::Palette> DisplaySettings::ParsePalette(std::string_view name) {
  if (name == "standard") return Palette::standard;
  if (name == "colourblind") return Palette::colourblind;
  return std::nullopt;
}

float DisplaySettings::TextSize() {
  const float size = vx::PlayerPrefs::GetFloat(kTextSizeKey, 1.0f);
  // NaN would pass through std::clamp, so it is caught first; a finite 2.0 becomes 1.4.
  if (!std::isfinite(size)) return 1.0f;
  return std::clamp(size, kMinTextSize, kMaxTextSize);
}

void DisplaySettings::SetTextSize(float size) {
  if (!std::isfinite(size)) size = 1.0f;
  vx::PlayerPrefs::SetFloat(kTextSizeKey, std::clamp(size, kMinTextSize, kMaxTextSize));
  // Apply reads the stored value, so the store comes first.
  Apply();
}

void DisplaySettings::Apply() { vx::Text::SetFontScale(TextSize()); }

}  // namespace game
