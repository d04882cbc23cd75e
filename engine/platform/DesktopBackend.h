// DesktopBackend: the SDL2 window with an OpenGL 3.3 core context (libepoxy), Dear ImGui with
// its SDL2 + OpenGL3 backends and the DejaVu fonts, and the 3D renderer. Frame contract:
//   PumpEvents   SDL events → ImGui, and → PlatformEvents for engine/input and engine/ui
//   Runtime      UI code adds ImGui draw commands in its UiEvents/Render hooks (an ImGui frame
//                is always open between PumpEvents and Present); the 3D pass runs in the Render
//                hook this backend registers at Init, before hooks added after it
//   Present      ImGui::Render + the OpenGL3 backend draw over the 3D picture, the buffers swap,
//                and the next ImGui frame begins. Nothing is copied per frame: a screenshot
//                draws the same state again, at full scale, into an offscreen target.
// Pacing: with vsync on a display that paces swaps, the display's rate holds; where it does not,
// the game's frame-rate target does (WaitForNextFrame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FramePacing.h"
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
  // A PNG of the current picture (call between frames), the 3D pass at full scale.
  bool Screenshot(const std::filesystem::path& file, std::string* error) override;
  bool IsHeadless() const override { return false; }
  int Width() const override;
  int Height() const override;
  void Shutdown() override;

  bool focused() const { return focused_; }
  bool fullscreen() const { return fullscreen_; }
  // F11: borderless over the desktop (or the stored fullscreen mode) and back, remembered as
  // the window mode.
  void SetFullscreen(bool on);
  std::vector<std::string> FullscreenSizes() const override;
  Renderer* renderer() const { return renderer_.get(); }
  // Reads the current picture as RGBA8, top row first (tests check pixels with it): the last
  // presented state drawn again into an offscreen target, the 3D pass at scale 1. Call it between
  // frames (not from a frame hook).
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int* width, int* height);
  void ApplyDisplaySettings() override;
  // True while frames are paced by the display (vsync on and seen to hold).
  bool displayPaces() const;

 private:
  void Translate(const SDL_Event& e);
  void HoldFramesInFlight();  // waits for the frame before the last presented one
  bool DrawShot(int width, int height);
  // Switches the window to the stored mode and size when they differ from the ones applied.
  void ApplyWindowMode();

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
  std::string appliedMode_;  // "<mode> <size>" last put on the window
  uint64_t workStart_ = 0;  // when this frame's work began (after the previous swap or wait)
  uint64_t lastSwap_ = 0;
  void* frameFence_ = nullptr;  // GLsync of the last presented frame
  bool waited_ = false;     // WaitForNextFrame slept since the last swap
  bool vsync_ = false;      // the swap interval of 1 was accepted
  FramePacing pacing_;
  // The offscreen target screenshots draw into.
  uint32_t shotFbo_ = 0, shotColor_ = 0, shotDepth_ = 0;
  int shotW_ = 0, shotH_ = 0;
  bool presented_ = false;
};

}  // namespace vx
