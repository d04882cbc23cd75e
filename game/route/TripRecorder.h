// TripRecorder: records a booked trip while it is driven — the generator as the route is built
// and as its first frame begins, the physics clock's carry, and per frame what the bus reads
// (frame time, throttle, steering) — and keeps the last finished trip for "Watch again" and
// "Save replay". Test drives and replays are not recorded.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "game/route/TripRecording.h"

namespace game {

class Global;
class UIRoute;

class TripRecorder : public vx::Component {
 public:
  // First thing of a route scene's build: a booked trip begins a recording with the generator
  // as it is now (it lays the obstacle rows); a pending replay puts its own generator back.
  static void BeginRouteBuild(int routeType);
  void Start() override;      // the first frame: the generator and the physics carry
  void OnDestroy() override;  // a trip the monitor did not end is dropped

  // Bus::GetKeys, once a frame: the throttle and steering it is about to use.
  static void NoteInput(float v, float h);
  // UIRoute's end, before it writes the end of the trip: the outcome; the recording is kept.
  static void EndTrip(const UIRoute& monitor);
  static bool Recording();
  // The last trip recorded whole in this run (none after a restart).
  static const std::optional<TripRecording>& LastTrip();
  static void ForgetLastTrip();

  // The monitor's view of a trip's end, shared with the replay.
  static TripRecording::Outcome OutcomeOf(const UIRoute& monitor, const Global& g, int finesAtStart, int frames);
};

}  // namespace game
