// The app loop. The runtime is created before the backend opens so game code can register
// scenes and prefabs first; it is destroyed after the backend has shut down its device use.
#include "engine/platform/App.h"

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {
App* gApp = nullptr;
}

App::App(std::unique_ptr<PlatformBackend> backend, AppConfig config)
    : config_(std::move(config)), runtime_(std::make_unique<Runtime>()), backend_(std::move(backend)) {
  gApp = this;
}

App::~App() {
  // Scenes end (OnDestroy may still save) while the platform is still there.
  runtime_->ResetScenes();
  if (initialised_) backend_->Shutdown();
  PlayerPrefs::Save();
  runtime_.reset();
  if (gApp == this) gApp = nullptr;
}

App* App::Current() { return gApp; }

bool App::Init(std::string* error) {
  initialised_ = backend_->Init(config_, error);
  return initialised_;
}

bool App::Step() {
  if (quit_) return false;
  if (!backend_->PumpEvents()) {
    quit_ = true;
    return false;
  }
  runtime_->Frame(backend_->FrameDelta());
  const auto presentStart = std::chrono::steady_clock::now();
  backend_->Present();
  runtime_->lastFrameProfile().ms[FrameProfile::Present] =
      std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
  PlayerPrefs::SaveIfDue();
  trimmer_.AfterFrame(runtime_->sceneActivations());
  return !quit_;
}

int App::Run() {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (Step()) {
    if (backend_->IsHeadless()) {
      // Nothing drives a headless run but the clock: keep it at the frame time.
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(backend_->FrameDelta()));
      std::this_thread::sleep_until(next);
    } else {
      backend_->WaitForNextFrame(Time::targetFrameRate());
    }
  }
  return 0;
}

}  // namespace vx
