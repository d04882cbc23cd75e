/*
 * Takes frame time and picture size from the AppConfig, falls back to 1/30 s for a non-positive
 * time, and refuses every screenshot.
 */
#include "engine/platform/HeadlessBackend.h"

namespace vx {

bool HeadlessBackend::Init(const AppConfig& config, std::string*) {
  frameTime_ = config.headlessFrameTime > 0 ? config.headlessFrameTime : 1.0f / 30.0f;
  width_ = config.width;
  height_ = config.height;
  return true;
}

bool HeadlessBackend::Screenshot(const std::filesystem::path&, std::string* error) {
  if (error) *error = "screenshots need a window; this run is headless";
  return false;
}

}  // namespace vx
