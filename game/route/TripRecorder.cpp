// TripRecorder: the recording lives in this file's state from the route's build to its end; the
// component only marks the first frame and drops a trip that never ended through the monitor.
#include "game/route/TripRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/route/Route.h"
#include "game/route/TripReplay.h"
#include "game/route/UIRoute.h"
#include "game/state/Global.h"

namespace game {
namespace {
// Captures a booked trip in one static RecorderState. BeginRouteBuild copies the trip, the bus and
// the generator, Start opens the recording at the first frame, NoteInput appends one frame per
// call, and EndTrip adds the outcome and moves the result to last. Until Start has run, NoteInput
// and EndTrip do nothing. OnDestroy discards a recording that is still open.
constexpr std::size_t kReservedFrames = 60 * 60 * 10;  // ten minutes at 60 frames a second
}  // namespace
namespace {

struct RecorderState {
  std::optional<TripRecording> current;  // the trip being driven
  bool recording = false;                // its first frame has begun
  std::optional<TripRecording> last;
};
RecorderState& R() {
  static RecorderState s;
  return s;
}

}  // namespace

void TripRecorder::BeginRouteBuild(int routeType) {
  // Cleared before the early returns below, so a test drive or a replay cannot go on with the
  // previous route's recording.
  R().current.reset();
  R().recording = false;
  if (TripReplay::Pending()) {
    TripReplay::BeginRouteBuild();
    return;
  }
  const Global* g = Global::inst.Get();
  if (!g || Route::IsTestDrive(*g)) return;
  TripRecording r;
  r.tripNumber = g->trips + 1;
  r.routeType = routeType;
  r.buildSeed = vx::Random::State();
  const Trip& t = g->currentTrip;
  r.distance = t.distance;
  r.surcharge = t.surcharge;
  r.normalTravelTime = t.normalTravelTime;
  r.expressTravelTime = t.expressTravelTime;
  r.targetPlanetId = t.targetPlanetId;
  r.targetPlanetType = t.targetPlanetType;
  for (const PassengerType* p : t.passengers.items)
    if (p) r.passengers.push_back(p->id);
  r.busId = g->bus.id;
  r.fuelCost = g->bus.fuelCost;
  r.tank = g->bus.tank;
  r.state = g->bus.state;
  r.shield = g->bus.shield;
  r.rentPremiumBus1 = g->rentPremiumBus1;
  r.rentPremiumBus2 = g->rentPremiumBus2;
  r.specialEventCost = g->specialEventCost;
  // Room for a long trip at a high frame rate, so that recording a frame never allocates.
  r.frames.reserve(kReservedFrames);
  R().current = std::move(r);
}

void TripRecorder::Start() {
  if (!R().current) return;
  // Read a second time because the draws made during the build have moved the generator on from
  // buildSeed.
  R().current->driveSeed = vx::Random::State();
  R().current->fixedRemainder = vx::Runtime::Get().time().fixedAccumulator;
  R().recording = true;
}

void TripRecorder::OnDestroy() {
  // EndTrip clears the flag, so a trip that ended normally passes here without a warning.
  if (!R().recording) return;
  vx::Log::Warning("Trip recording dropped: the route ended without its trip monitor");
  R().current.reset();
  R().recording = false;
}

void TripRecorder::NoteInput(float v, float h) {
  RecorderState& s = R();
  if (!s.recording || !s.current) return;
  // The limit is 1,048,576 frames, about 4.9 hours at 60 a second. The whole trip is dropped, not
  // cut, since a cut one would replay to a different end.
  if (s.current->frames.size() >= TripRecording::kMaxFrames) {
    vx::Log::Warning("Trip recording dropped: longer than ", TripRecording::kMaxFrames, " frames");
    s.current.reset();
    s.recording = false;
    return;
  }
  s.current->frames.push_back({vx::Time::deltaTime(), v, h});
}

bool TripRecorder::Recording() { return R().recording; }

void TripRecorder::EndTrip(const UIRoute& monitor) {
  RecorderState& s = R();
  if (!s.recording || !s.current) return;
  if (const Global* g = Global::inst.Get()) {
    TripRecording& r = *s.current;
    r.outcome = OutcomeOf(monitor, *g, r.specialEventCost, static_cast<int>(r.frames.size()));
    if (!r.frames.empty()) {
      vx::Log::Info("Trip ", r.tripNumber, " recorded: ", r.frames.size(), " frames, ", r.ToText().size(), " bytes");
      // Reached only with at least one frame; an empty recording leaves the earlier last trip in
      // place.
      s.last = std::move(r);
    }
  }
  s.current.reset();
  s.recording = false;
}

const std::optional<TripRecording>& TripRecorder::LastTrip() { return R().last; }
void TripRecorder::ForgetLastTrip() { R().last.reset(); }

TripRecording::Outcome TripRecorder::OutcomeOf(const UIRoute& monitor, const Global& g, int finesAtStart, int frames) {
  TripRecording::Outcome o;
  o.ended = true;
  o.frames = frames;
  o.timer = monitor.timer;
  o.tripTime = g.uiTripData.tripTime;
  o.hits = monitor.hits();
  o.tank = g.bus.tank;
  o.state = g.bus.state;
  o.shieldState = monitor.shieldState;
  // specialEventCost is a running total, so the starting value is taken off: 300 at the start and
  // 450 at the end give 150 for this trip.
  o.fines = g.specialEventCost - finesAtStart;
  return o;
}

}  // namespace game
