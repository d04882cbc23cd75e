// DesktopWindow: reached through SDL's current GL window and context, which the desktop backend
// made current when it opened.
#include "game/app/DesktopWindow.h"

#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace game {

// Both functions reach their target through SDL's current GL state, so a context must be current
// on the calling thread. The icon is decoded to RGBA, wrapped in an SDL surface and handed to the
// window, and a failed step returns false with its reason when error is not null.
bool ApplyWindowIcon(const std::filesystem::path& png, std::string* error) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) {
    if (error) *error = "no window";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    if (error) *error = "cannot read icon " + png.string() + ": " + stbi_failure_reason();
    return false;
  }
  // The surface borrows the pixels, so they must outlive it and are freed last. The row pitch is
  // four bytes per pixel because the load forced four channels: 1024 bytes for a 256-pixel-wide
  // icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
  if (!surface && error) *error = SDL_GetError();
  return surface != nullptr;
}

std::string CurrentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace game
