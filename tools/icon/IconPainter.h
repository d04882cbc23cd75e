// IconPainter: draws the game's icon — a bus model from game/scenes on a round night-sky badge —
// into RGBA8 pixels with a small software rasteriser (flat-shaded triangles, depth buffer, 4×4
// supersampling), so the build needs no display or GL context to make the desktop icons.
#pragma once

#include <cstdint>
#include <vector>

namespace vx {
class MeshRenderer;
}

namespace tools {

// size×size RGBA8 pixels, top row first, of the model drawn by `renderer` (its own transform).
std::vector<uint8_t> PaintIcon(const vx::MeshRenderer& renderer, int size);

}  // namespace tools
