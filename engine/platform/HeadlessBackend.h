// HeadlessBackend: no window, no input device, a fixed frame time. Tests and `--headless`
// runs use it; input comes from the automation console instead.
#pragma once

#include "engine/platform/PlatformBackend.h"

namespace vx {

class HeadlessBackend final : public PlatformBackend {
 public:
  bool Init(const AppConfig& config, std::string* error) override;
  bool PumpEvents() override { return !quit_; }
  float FrameDelta() override { return frameTime_; }
  void Present() override {}
  void WaitForNextFrame(int) override {}
  bool Screenshot(const std::filesystem::path& file, std::string* error) override;
  bool IsHeadless() const override { return true; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Shutdown() override {}
  void RequestQuit() { quit_ = true; }

 private:
  float frameTime_ = 1.0f / 30.0f;
  int width_ = 1280, height_ = 720;
  bool quit_ = false;
};

}  // namespace vx
