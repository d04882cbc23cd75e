// FPSDisplay: smoothing and the overlay line; writes into a fixed buffer, so a shown overlay
// allocates nothing per frame.
#include "game/frontend/FPSDisplay.h"

#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {

// Keeps a smoothed frame time and shows it with the gravity vector while the stored setting
// allows. That setting is the sole record of visibility: F3 writes it and Update reads it back
// each frame, so a change made elsewhere shows up as well.
bool FPSDisplay::Shown() { return vx::PlayerPrefs::GetInt(kShowKey, 0) == 1; }

void FPSDisplay::SetShown(bool on) { vx::PlayerPrefs::SetInt(kShowKey, on ? 1 : 0); }

void FPSDisplay::Format(float dt, float gx, float gy, float gz, char* out, int size) {
  // A zero frame time gives 0 fps instead of a division by zero; 0.02 s reads as 20.0 ms and 50
  // fps.
  const float fps = dt > 0 ? 1.0f / dt : 0.0f;
  std::snprintf(out, static_cast<size_t>(size), "%.1f ms (%.0f fps)  gravity(%.2f, %.2f, %.2f)", dt * 1000.0f, fps, gx,
                gy, gz);
}

void FPSDisplay::Start() {
  if (vx::Text* t = label.Get()) t->gameObject()->SetActive(Shown());
}

void FPSDisplay::Update() {
  // Moves a tenth of the way to the new value: from 0.010, a frame of 0.030 gives 0.012. It runs
  // while hidden too, so the figure has already settled when the overlay appears.
  deltaTime += (vx::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (vx::Input::GetKeyDown("F3")) SetShown(!Shown());
  vx::Text* t = label.Get();
  if (!t) return;
  const bool shown = Shown();
  if (t->gameObject()->activeSelf() != shown) t->gameObject()->SetActive(shown);
  if (!shown) return;
  const vx::Vec3 g = vx::Input::gravity();
  Format(deltaTime, g.x, g.y, g.z, line_, sizeof line_);
  if (t->text != line_) t->text.assign(line_);
}

}  // namespace game
