// DesktopBackend: the SDL2 window with an OpenGL 3.3 core context (libepoxy), Dear ImGui with
// its SDL2 + OpenGL3 backends and the DejaVu fonts, and the 3D renderer. Frame contract:
//   PumpEvents   SDL events → ImGui, and → PlatformEvents for engine/input and engine/ui
//   Runtime      UI code adds ImGui draw commands in its UiEvents/Render hooks (an ImGui frame
//                is always open between PumpEvents and Present); the 3D pass runs in the Render
//                hook this backend registers at Init, before hooks added after it
//   Present      ImGui::Render + the OpenGL3 backend draw over the 3D picture, a copy is kept
//                for Screenshot, the buffers swap, and the next ImGui frame begins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"

struct SDL_Window;
union SDL_Event;

namespace vx {

class Renderer;

class DesktopBackend final : public PlatformBackend {
 public:
  DesktopBackend();
  ~DesktopBackend() override;

  // False with "no display found; run with --headless" when SDL finds no video device.
  bool Init(const AppConfig& config, std::string* error) override;
  bool PumpEvents() override;
  // Real seconds since the previous call; 0 while the window has lost focus (the game pauses).
  float FrameDelta() override;
  void Present() override;
  void WaitForNextFrame(int targetFrameRate) override;
  // A PNG of the last presented frame.
  bool Screenshot(const std::filesystem::path& file, std::string* error) override;
  bool IsHeadless() const override { return false; }
  int Width() const override;
  int Height() const override;
  void Shutdown() override;

  bool focused() const { return focused_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  Renderer* renderer() const { return renderer_.get(); }
  // Reads the last presented frame as RGBA8, top row first (tests check pixels with it).
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int* width, int* height);

 private:
  void Translate(const SDL_Event& e);
  void KeepLastFrame(int width, int height);

  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  int renderHook_ = 0;
  bool imgui_ = false;
  bool focused_ = true;
  bool fullscreen_ = false;
  bool quit_ = false;
  uint64_t lastCounter_ = 0;
  uint64_t frameStart_ = 0;
  int windowedW_ = 0, windowedH_ = 0;
  // The copy of the last presented frame (Screenshot reads it after the swap).
  uint32_t shotFbo_ = 0, shotColor_ = 0;
  int shotW_ = 0, shotH_ = 0;
  bool hasShot_ = false;
};

}  // namespace vx
