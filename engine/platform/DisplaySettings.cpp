// DisplaySettings: read with defaults (automatic scale, vsync on, windowed), written through
// PlayerPrefs.
#include "engine/platform/DisplaySettings.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/App.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {

// Without a current App nothing happens here; the setters have already stored their value by then,
// so it is kept.
void DisplaySettings::Apply() {
  if (App* app = App::Current()) app->backend().ApplyDisplaySettings();
}

float DisplaySettings::RenderScale() {
  // A missing key reads as kAuto (-1) and leaves through the negative branch. Stored values
  // outside the range are pulled in: 0.2 reads as 0.5 and 3 as 1.
  const float v = PlayerPrefs::GetFloat(kRenderScaleKey, kAuto);
  if (v < 0) return kAuto;  // also what a broken negative value means
  return std::clamp(v, 0.5f, 1.0f);
}

void DisplaySettings::SetRenderScale(float scaleOrAuto) {
  // The sign is tested before clamping, otherwise -1 would become 0.5 and automatic could not be
  // stored. Storing comes before Apply because the backend takes up the current settings.
  PlayerPrefs::SetFloat(kRenderScaleKey, scaleOrAuto < 0 ? kAuto : std::clamp(scaleOrAuto, 0.5f, 1.0f));
  Apply();
}

int DisplaySettings::TargetFrameRateFor(const std::string& pacing, int sceneTarget) {
  if (pacing == "60") return 60;
  if (pacing == "none") return -1;
  if (pacing == "30") return 30;
  // "vsync", the default when nothing is stored, ends here together with unknown texts.
  return sceneTarget;
}

int DisplaySettings::TargetFrameRate(int sceneTarget) {
  return TargetFrameRateFor(PlayerPrefs::GetString(kFramePacingKey, "vsync"), sceneTarget);
}

bool DisplaySettings::Vsync() { return PlayerPrefs::GetInt(kVsyncKey, 1) != 0; }

void DisplaySettings::SetVsync(bool on) {
  PlayerPrefs::SetInt(kVsyncKey, on ? 1 : 0);
  Apply();
}

// Mode() compares against these same texts, so both must change together or a saved mode reads
// back as windowed.
const char* DisplaySettings::ModeName(WindowMode mode) {
  switch (mode) {
    case WindowMode::Fullscreen: return "fullscreen";
    case WindowMode::Borderless: return "borderless";
    default: return "windowed";
  }
}

WindowMode DisplaySettings::Mode() {
  const std::string v = PlayerPrefs::GetString(kWindowModeKey, "windowed");
  if (v == "fullscreen") return WindowMode::Fullscreen;
  if (v == "borderless") return WindowMode::Borderless;
  return WindowMode::Windowed;
}

void DisplaySettings::SetMode(WindowMode mode) {
  PlayerPrefs::SetString(kWindowModeKey, ModeName(mode));
  Apply();
}

bool DisplaySettings::ParseSize(const std::string& text, int* w, int* h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  const char* s = text.data();
  auto r1 = std::from_chars(s, s + x, a);
  auto r2 = std::from_chars(s + x + 1, s + text.size(), b);
  // Each number must fill its whole side of the "x": "1920x1080" passes, while "1920 x1080" and
  // "1920x1080p" stop early and fail. A number too large for int sets ec. w and h are written only
  // after every check, so a refusal leaves them untouched.
  if (r1.ec != std::errc() || r1.ptr != s + x || r2.ec != std::errc() || r2.ptr != s + text.size()) return false;
  if (a < 320 || b < 240 || a > 16384 || b > 16384) return false;
  *w = a;
  *h = b;
  return true;
}

bool DisplaySettings::FullscreenSize(int* w, int* h) {
  // "desktop" contains no "x", so ParseSize refuses it at once.
  return ParseSize(PlayerPrefs::GetString(kResolutionKey, "desktop"), w, h);
}

std::vector<std::string> DisplaySettings::FullscreenSizes() {
  if (App* app = App::Current()) return app->backend().FullscreenSizes();
  return {};
}

}  // namespace vx
