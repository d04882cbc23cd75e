// TripReplay: plays a TripRecording as a viewing. The recorded trip and bus are put into the
// game state and the generator set to the recorded states, the route is built again from them,
// and in every frame the bus gets the recorded throttle and steering and the frame its recorded
// time, so the ghost trip takes the same path, hits and fuel whatever the frame rate. When the
// route scene goes, everything it touched of the company and the generator is put back.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/route/TripRecording.h"

namespace game {

class UIRoute;

class TripReplay : public vx::Component {
 public:
  // Where a replay goes when it ends, like a test drive: the title, never the company's room.
  static constexpr const char* kEndScene = "Start";

  // Checks the recording against the catalogues and loads its route scene; false and *error
  // (nothing changed) when it cannot be played here.
  static bool Play(TripRecording recording, std::string* error);
  static bool Pending();  // Play was called; the route is not built yet
  static bool Playing();  // from the route's build until its scene has gone
  // From TripRecorder::BeginRouteBuild: the state set aside, the recording put in.
  static void BeginRouteBuild();
  void Start() override;      // the first frame: generator, physics carry and frame time
  void OnDestroy() override;  // puts the company back if the monitor has not

  // Bus::GetKeys: replaces v and h with the recorded frame's; true while a replay plays.
  static bool Feed(float& v, float& h);
  // UIRoute's end: the outcome is kept and the company put back; true while a replay plays.
  static bool EndTrip(const UIRoute& monitor);
  static void Stop();  // the viewer's "End replay"
  // The outcome of the last replay that reached its end in this run.
  static const std::optional<TripRecording::Outcome>& LastOutcome();
};

}  // namespace game
