// Time: the clocks of the frame loop. Scaled time drives the game (a time scale of 0 pauses
// it); unscaled time keeps running for menus. Values are those of the current frame.
#pragma once

#include <cstdint>

namespace vx {

class Time {
 public:
  static float deltaTime();  // scaled; inside FixedUpdate the fixed step
  static float unscaledDeltaTime();
  static float fixedDeltaTime();  // 0.02 s of scaled time
  static float time();            // scaled seconds since start
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static uint64_t frameCount();
  static int targetFrameRate();  // -1: as fast as possible
  static void SetTargetFrameRate(int fps);
  static float maximumDeltaTime();  // a longer frame is cut to this before scaling
};

}  // namespace vx
