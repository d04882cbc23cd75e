// PlatformBackend: what the app loop needs from a platform — events, the frame clock, the
// window and its pictures. The headless backend runs without window and sound card; the
// desktop backend (SDL2, OpenGL, ImGui) and a later Android one implement the same contract.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vx {

struct AppConfig {
  bool headless = false;
  int width = 1280, height = 720;
  bool sizeGiven = false;  // the size was asked for (command line): it wins over a remembered one
  bool fullscreen = false;
  std::string title = "Vexaloria Skyhopps";
  float headlessFrameTime = 1.0f / 30.0f;  // fixed frame time of headless runs
};

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  // Opens what the platform needs; false with a message when it cannot run here.
  virtual bool Init(const AppConfig& config, std::string* error) = 0;
  // Feeds this frame's input events to the engine; false once the user asked to quit.
  virtual bool PumpEvents() = 0;
  // Seconds since the previous frame (headless: the fixed frame time).
  virtual float FrameDelta() = 0;
  // Shows the rendered frame (after the runtime's Render hooks ran).
  virtual void Present() = 0;
  // Waits so the loop holds the target frame rate (-1: no wait).
  virtual void WaitForNextFrame(int targetFrameRate) = 0;
  // Writes the current picture to a PNG file.
  virtual bool Screenshot(const std::filesystem::path& file, std::string* error) = 0;
  virtual bool IsHeadless() const = 0;
  // The drawable size in pixels (headless: the configured size).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Shutdown() = 0;
  // Takes up the current DisplaySettings (render scale, vsync, window mode and fullscreen size);
  // nothing to do without a display.
  virtual void ApplyDisplaySettings() {}
  // The display's modes as "<w>x<h>", largest first; none without a display.
  virtual std::vector<std::string> FullscreenSizes() const { return {}; }
};

}  // namespace vx
