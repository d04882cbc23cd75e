// App: the loop that drives the runtime on a platform backend. One Step is one frame:
// platform events, the runtime's frame, presenting, and flushing changed settings.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/HeapTrimmer.h"
#include "engine/platform/PlatformBackend.h"

namespace vx {

class App {
 public:
  App(std::unique_ptr<PlatformBackend> backend, AppConfig config);
  ~App();

  // Opens the backend; false with a message when the platform cannot run.
  bool Init(std::string* error);
  // One frame. False once the user or a script asked to quit.
  bool Step();
  // Runs until quit; a headless run without a script keeps real time.
  int Run();
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  Runtime& runtime() { return *runtime_; }
  PlatformBackend& backend() { return *backend_; }
  const AppConfig& config() const { return config_; }
  const HeapTrimmer& heapTrimmer() const { return trimmer_; }
  static App* Current();

 private:
  AppConfig config_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<PlatformBackend> backend_;
  HeapTrimmer trimmer_;  // the freed heap goes back a few frames after each scene swap
  bool initialised_ = false;
  bool quit_ = false;
};

}  // namespace vx
