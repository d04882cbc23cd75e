// Time reads the current runtime's clocks; without a runtime it answers the defaults.
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace vx {
namespace {
// Gives the accessors below the clock state of the current runtime, looked up anew on each call.
// The fallback is shared and writable, so a time scale set while no runtime exists stays there and
// does not reach a later runtime.
TimeState& T() {
  static TimeState fallback;
  Runtime* rt = Runtime::Current();
  return rt ? rt->time() : fallback;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Narrowing to float coarsens long clocks: from 262144 s on, float steps are 0.03125 s.
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps <= 0 ? -1 : fps; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }

}  // namespace vx
