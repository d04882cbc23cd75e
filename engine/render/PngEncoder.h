// PngEncoder: RGBA8 pixels to PNG bytes in memory (stb_image_write), so callers can write the
// file atomically and tests can encode without touching the disk.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

// Encodes width×height RGBA8 pixels, top row first; false on a bad size.
bool EncodePng(const uint8_t* rgba, int width, int height, std::string* png);

}  // namespace vx
