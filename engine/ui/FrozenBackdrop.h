// FrozenBackdrop: put on the root of a modal window. While it is active and `still` holds (the
// owner stops the clock, say), everything drawn before it — the 3D picture, the canvases
// under it, and the root's own graphics (a dimming image) — is shown from one snapshot taken the
// last time it was drawn for real; only the window's children are drawn each frame. A change in
// the UI behind, the window size, the UI scale or the fonts takes a new snapshot that frame.
// While `still` does not hold, nothing is copied and no snapshot is kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawnState.h"
#include "engine/ui/UiKind.h"

namespace vx {

class FrozenBackdrop final : public Component {
 public:
  FrozenBackdrop() {
    SetKindTag(static_cast<uint8_t>(UiKind::FrozenBackdrop));
    Registry().push_back(this);
  }
  ~FrozenBackdrop() override { std::erase(Registry(), this); }

  // Whether what lies behind is still this frame (empty: always). The UI behind is compared
  // anyway; this covers what the UI cannot see (the 3D picture moving).
  std::function<bool()> still;
  bool IsStill() const { return !still || still(); }
  // Takes a new snapshot next frame.
  void Invalidate() { state.Invalidate(); }
  // Snapshots taken, and frames drawn from one.
  uint64_t captures() const { return captures_; }
  uint64_t reuses() const { return reuses_; }
  // A closed window lets go of its snapshot (window-sized); opened again, it takes a new one.
  void OnDisable() override { pixels.reset(); }

  static const std::vector<FrozenBackdrop*>& All() { return Registry(); }

  // ---- the drawing's side ----
  DrawnState state;
  std::shared_ptr<void> pixels;  // the snapshot, typed by the drawing (shared: it outlives a
                                 // window destroyed before its frame is presented)
  void CountCapture() { ++captures_; }
  void CountReuse() { ++reuses_; }

 private:
  static std::vector<FrozenBackdrop*>& Registry() {
    static std::vector<FrozenBackdrop*> all;
    return all;
  }
  uint64_t captures_ = 0, reuses_ = 0;
};

}  // namespace vx
