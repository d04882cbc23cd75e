// DisplayOptions: validation on read, storage, and the frame-rate target.
#include "game/frontend/DisplayOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

namespace game {


namespace {

// Loads, checks, stores and applies the player's display choices. Load starts from the member
// defaults and takes over a stored value only if it passes its check, so the result is usable
// whatever the settings hold. Store writes all the keys first and applies them afterwards. Window
// mode and pacing are checked against the lists of choices, the two scales against a range.
constexpr const char* kNotAText = "\x01";  // a fallback no stored text can be

// The stored text of `key` when it is one of `allowed`; otherwise `fallback`, written back.
std::string ChoiceOrDefault(const char* key, const std::function<bool(const std::string&)>& allowed,
                            const std::string& fallback) {
  // A missing key is normal, for instance on a first run: the default is used without a warning
  // and nothing is written.
  if (!vx::PlayerPrefs::HasKey(key)) return fallback;
  // The key is known to exist here, so getting the marker back means its value could not be read
  // as text.
  const std::string v = vx::PlayerPrefs::GetString(key, kNotAText);
  if (v != kNotAText && allowed(v)) return v;
  vx::Log::Warning("Settings: ", key, " is not a valid choice; back to \"", fallback, "\"");
  vx::PlayerPrefs::SetString(key, fallback);
  return fallback;
}

}  // namespace

const std::vector<std::string>& DisplayOptions::WindowModes() {
  static const std::vector<std::string> v{"windowed", "fullscreen", "borderless"};
  return v;
}
const std::vector<std::string>& DisplayOptions::FramePacings() {
  static const std::vector<std::string> v{"vsync", "30", "60", "none"};
  return v;
}
const std::vector<float>& DisplayOptions::RenderScales() {
  // These are only the steps on offer. Load accepts anything from 0.5 to 1, so a stored 0.6 is
  // kept although it isn't in this list.
  static const std::vector<float> v{kAutoScale, 0.5f, 0.75f, 1.0f};
  return v;
}

const std::vector<float>& DisplayOptions::UiScales() {
  static const std::vector<float> v{0.75f, 1.0f, 1.25f, 1.5f};
  return v;
}

bool DisplayOptions::ParseResolution(const std::string& text, int* w, int* h) {
  return vx::DisplaySettings::ParseSize(text, w, h);
}

std::vector<std::string> DisplayOptions::Resolutions() {
  std::vector<std::string> out{"desktop"};
  for (std::string& s : vx::DisplaySettings::FullscreenSizes()) out.push_back(std::move(s));
  return out;
}

float DisplayOptions::StoredUiScale() {
  const float v = vx::PlayerPrefs::GetFloat(kUiScaleKey, 1);
  // Phrased as a test for being inside the range, so that NaN, which fails every comparison, also
  // ends up as 1.
  return v >= 0.75f && v <= 1.5f ? v : 1.0f;
}

DisplayOptions DisplayOptions::Load() {
  DisplayOptions o;
  const auto in = [](const std::vector<std::string>& list) {
    // The lambda keeps a reference to the list, which works because the lists passed in are
    // function-local statics that live until the program ends.
    return [&list](const std::string& v) { return std::find(list.begin(), list.end(), v) != list.end(); };
  };
  o.windowMode = ChoiceOrDefault(kWindowModeKey, in(WindowModes()), o.windowMode);
  o.framePacing = ChoiceOrDefault(kFramePacingKey, in(FramePacings()), o.framePacing);
  o.resolution = ChoiceOrDefault(
      kResolutionKey,
      [](const std::string& v) {
        int w = 0, h = 0;
        // "desktop" needs its own test because ParseResolution returns false for it. The size is
        // not compared with Resolutions() here.
        return v == "desktop" || ParseResolution(v, &w, &h);
      },
      o.resolution);
  if (vx::PlayerPrefs::HasKey(kRenderScaleKey)) {
    // NaN fails both tests below, so a value that can't be read as a number takes the same
    // correction path as one out of range.
    const float v = vx::PlayerPrefs::GetFloat(kRenderScaleKey, std::numeric_limits<float>::quiet_NaN());
    // The automatic value lies outside the range and is tested separately. A stored 0.3 is not
    // raised to 0.5 but goes back to automatic.
    if (v == kAutoScale || (v >= 0.5f && v <= 1.0f)) {
      o.renderScale = v;
    } else {
      vx::Log::Warning("Settings: ", kRenderScaleKey, " is out of range; back to automatic");
      vx::PlayerPrefs::SetFloat(kRenderScaleKey, kAutoScale);
    }
  }
  if (vx::PlayerPrefs::HasKey(kUiScaleKey)) {
    // Here too a bad value returns to the default instead of the nearest bound: a stored 2 becomes
    // 1, not 1.5.
    const float v = vx::PlayerPrefs::GetFloat(kUiScaleKey, std::numeric_limits<float>::quiet_NaN());
    if (v >= 0.75f && v <= 1.5f) {
      o.uiScale = v;
    } else {
      vx::Log::Warning("Settings: ", kUiScaleKey, " is out of range; back to 1");
      vx::PlayerPrefs::SetFloat(kUiScaleKey, 1);
    }
  }
  // The pacing decides vsync; a stored "VSync" that disagrees (or is no 0/1) is put right.
  if (vx::PlayerPrefs::GetInt(kVsyncKey, -1) != (o.Vsync() ? 1 : 0)) vx::PlayerPrefs::SetInt(kVsyncKey, o.Vsync() ? 1 : 0);
  return o;
}

void DisplayOptions::Store() const {
  vx::PlayerPrefs::SetString(kWindowModeKey, windowMode);
  vx::PlayerPrefs::SetString(kResolutionKey, resolution);
  vx::PlayerPrefs::SetString(kFramePacingKey, framePacing);
  vx::PlayerPrefs::SetFloat(kRenderScaleKey, renderScale);
  vx::PlayerPrefs::SetFloat(kUiScaleKey, uiScale);
  // Derived from the pacing on each store, so the two settings can't drift apart.
  vx::PlayerPrefs::SetInt(kVsyncKey, Vsync() ? 1 : 0);
  Apply();
}

int DisplayOptions::TargetFrameRate() const { return vx::DisplaySettings::TargetFrameRateFor(framePacing, kSceneFrameRate); }

void DisplayOptions::Apply() const {
  // The frame rate and interface scale come from this object, but the last call takes no arguments
  // and works from the stored settings. Changed window choices must therefore be stored before
  // this runs, as Store does.
  vx::Time::SetTargetFrameRate(TargetFrameRate());
  vx::Canvas::SetUserScale(uiScale);
  vx::DisplaySettings::Apply();
}

}  // namespace game
