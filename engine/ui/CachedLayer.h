// CachedLayer: put on the root of a subtree that rarely changes (a map's planets and streets).
// The drawing draws the subtree once into a texture of its own extent and then shows that one
// quad; any change below it (a rectangle, a colour, a text, an active flag, a hover tint, the
// window size, the fonts) is seen in the same frame and draws the texture again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/DrawnState.h"
#include "engine/ui/UiKind.h"

namespace vx {

class CachedLayer final : public Component {
 public:
  CachedLayer() { SetKindTag(static_cast<uint8_t>(UiKind::CachedLayer)); }

  // Draws the texture again next frame (for a change the drawn state cannot show).
  void Invalidate() { state.Invalidate(); }
  // How often the texture was drawn, and how many frames showed it unchanged.
  uint64_t redraws() const { return redraws_; }
  uint64_t reuses() const { return reuses_; }
  // A hidden layer lets go of its texture (a window-sized one costs megabytes); shown again,
  // it draws a new one.
  void OnDisable() override { pixels.reset(); }

  // ---- the drawing's side ----
  DrawnState state;
  std::shared_ptr<void> pixels;  // the texture and its extent, typed by the drawing
  void CountRedraw() { ++redraws_; }
  void CountReuse() { ++reuses_; }

 private:
  uint64_t redraws_ = 0, reuses_ = 0;
};

}  // namespace vx
