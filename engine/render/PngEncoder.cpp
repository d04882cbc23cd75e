// The one translation unit that compiles stb_image_write.
#include "engine/render/PngEncoder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace vx {

// Checks its arguments, then has stb_image_write deliver the PNG through a callback that appends
// to the caller's string.
bool EncodePng(const uint8_t* rgba, int width, int height, std::string* png) {
  if (!rgba || width <= 0 || height <= 0 || !png) return false;
  // Emptied only after the checks, so bad arguments leave the old contents alone.
  png->clear();
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // Rows are read as tightly packed, four bytes per pixel.
  return stbi_write_png_to_func(append, png, width, height, 4, rgba, width * 4) != 0;
}

}  // namespace vx
