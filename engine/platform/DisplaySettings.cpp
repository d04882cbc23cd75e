// DisplaySettings: read with defaults (automatic scale, vsync on), written through PlayerPrefs.
#include "engine/platform/DisplaySettings.h"

#include <algorithm>

#include "engine/platform/App.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {
void Apply() {
  if (App* app = App::Current()) app->backend().ApplyDisplaySettings();
}
}  // namespace

float DisplaySettings::RenderScale() {
  const float v = PlayerPrefs::GetFloat(kRenderScaleKey, kAuto);
  if (v < 0) return kAuto;  // also what a broken negative value means
  return std::clamp(v, 0.5f, 1.0f);
}

void DisplaySettings::SetRenderScale(float scaleOrAuto) {
  PlayerPrefs::SetFloat(kRenderScaleKey, scaleOrAuto < 0 ? kAuto : std::clamp(scaleOrAuto, 0.5f, 1.0f));
  Apply();
}

bool DisplaySettings::Vsync() { return PlayerPrefs::GetInt(kVsyncKey, 1) != 0; }

void DisplaySettings::SetVsync(bool on) {
  PlayerPrefs::SetInt(kVsyncKey, on ? 1 : 0);
  Apply();
}

}  // namespace vx
