// TripReplay: the replay's state lives in this file from Play to the route's end. The frame
// index moves in an Input hook, before the frame's fixed steps, so the recorded frame time is
// the one the physics and the trip monitor's clock take.
#include "game/route/TripReplay.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/TripRecorder.h"
#include "game/route/UIRoute.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Everything of the game state that a replay puts in or that the route writes.
struct Saved {
  // BeginRouteBuild fills this struct by position, so a field added or moved here needs the same
  // change in that list, and a matching line in Restore.
  Trip currentTrip;
  BusType bus;
  TripUI uiTripData;
  bool rentPremiumBus1 = false, rentPremiumBus2 = false, setAfterTripValues = false, isBeamed = false,
       newStart = false, testDrive = false;
  int specialEventCost = 0, planetNumber = 0, trips = 0;
  float satisfactionBadDrivingStyle = 0;
  std::string gameOverReason;
  uint64_t random = 0;
};

constexpr float kGhostAlpha = 0.55f;

struct ReplayState {
  std::optional<TripRecording> pending;  // from Play to the route's build
  std::optional<TripRecording> playing;  // from the build to the end
  Saved saved;
  bool started = false;  // the first route frame has begun
  bool endAsked = false;
  size_t index = 0;      // the frame being played
  // -1 means that no hook is registered; OnDestroy removes only an index of 0 or more.
  int hook = -1;
  std::optional<TripRecording::Outcome> lastOutcome;
};
ReplayState& P() {
  static ReplayState s;
  return s;
}

// Clearing playing at the end makes this run once per replay: after EndTrip has restored the game,
// OnDestroy finds nothing left to put back.
void Restore() {
  ReplayState& s = P();
  if (!s.playing) return;
  if (Global* g = Global::inst.Get()) {
    const Saved& v = s.saved;
    g->currentTrip = v.currentTrip;
    g->bus = v.bus;
    g->uiTripData = v.uiTripData;
    g->rentPremiumBus1 = v.rentPremiumBus1;
    g->rentPremiumBus2 = v.rentPremiumBus2;
    g->setAfterTripValues = v.setAfterTripValues;
    g->isBeamed = v.isBeamed;
    g->newStart = v.newStart;
    g->testDrive = v.testDrive;
    g->specialEventCost = v.specialEventCost;
    g->planetNumber = v.planetNumber;
    g->trips = v.trips;
    g->satisfactionBadDrivingStyle = v.satisfactionBadDrivingStyle;
    g->gameOverReason = v.gameOverReason;
  }
  vx::Random::SetState(s.saved.random);  // the game draws on as if nothing had been watched
  s.playing.reset();
  s.started = false;
}

}  // namespace

// All checks come before any change, so a refusal leaves the game and the replay state untouched.
// On success the recording waits in pending until the route scene is built.
bool TripReplay::Play(TripRecording recording, std::string* error) {
  const Global* g = Global::inst.Get();
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!g) return fail("there is no game state to play the replay in");
  if (P().playing || P().pending) return fail("a replay is already playing");
  if (recording.frames.empty()) return fail("the recording has no frames");
  if (recording.busId < 0 || static_cast<size_t>(recording.busId) >= g->busTypes.size())
    return fail("the recording's bus " + std::to_string(recording.busId) + " is not in the bus catalogue");
  for (int id : recording.passengers)
    if (std::none_of(g->passengerTypes.begin(), g->passengerTypes.end(), [id](const PassengerType& p) { return p.id == id; }))
      return fail("the recording's passenger type " + std::to_string(id) + " is not in the passenger catalogue");
  if (recording.targetPlanetId < 0) return fail("the recording is of no booked trip (its destination is " +
                                                std::to_string(recording.targetPlanetId) + ")");
  const std::string scene = "Route_" + std::to_string(recording.routeType);
  if (!vx::SceneManager::HasScene(scene)) return fail("there is no route scene " + scene);
  vx::Log::Info("Replay of trip ", recording.tripNumber, ": ", recording.frames.size(), " frames on ", scene);
  // Set before the scene is loaded, because TripRecorder::BeginRouteBuild asks Pending() to choose
  // between replaying and recording.
  P().pending = std::move(recording);
  P().lastOutcome.reset();
  vx::SceneManager::LoadScene(scene);
  return true;
}

bool TripReplay::Pending() { return P().pending.has_value(); }
bool TripReplay::Playing() { return P().playing.has_value(); }

void TripReplay::BeginRouteBuild() {
  ReplayState& s = P();
  if (!s.pending) return;
  s.playing = std::move(s.pending);
  // A moved-from optional still holds a value, so without this reset Pending() would stay true.
  s.pending.reset();
  s.started = false;
  s.endAsked = false;
  s.index = 0;
  const TripRecording& r = *s.playing;
  Global* g = Global::inst.Get();
  if (g) {
    // Taken before the first write below, and with the generator state from before buildSeed
    // replaces it; later, the game's own values would be lost.
    s.saved = {g->currentTrip, g->bus, g->uiTripData, g->rentPremiumBus1, g->rentPremiumBus2, g->setAfterTripValues,
               g->isBeamed, g->newStart, g->testDrive, g->specialEventCost, g->planetNumber, g->trips,
               g->satisfactionBadDrivingStyle, g->gameOverReason, vx::Random::State()};
    Trip& t = g->currentTrip;
    t.distance = r.distance;
    t.surcharge = r.surcharge;
    t.normalTravelTime = r.normalTravelTime;
    t.expressTravelTime = r.expressTravelTime;
    t.targetPlanetId = r.targetPlanetId;
    t.targetPlanetType = r.targetPlanetType;
    t.passengers.items.clear();
    for (int id : r.passengers)
      for (const PassengerType& p : g->passengerTypes)
        if (p.id == id) {
          // Points into the passengerTypes catalogue, so that container must not move its elements
          // while the replayed trip is in use.
          t.passengers.items.push_back(&p);
          break;
        }
    // The catalogue entry is copied first and the recorded values laid over it; the other way
    // round they would be overwritten.
    if (r.busId >= 0 && static_cast<size_t>(r.busId) < g->busTypes.size()) g->bus = g->busTypes[static_cast<size_t>(r.busId)];
    g->bus.id = r.busId;
    g->bus.fuelCost = r.fuelCost;
    g->bus.tank = r.tank;
    g->bus.state = r.state;
    g->bus.shield = r.shield;
    g->rentPremiumBus1 = r.rentPremiumBus1;
    g->rentPremiumBus2 = r.rentPremiumBus2;
    // Starts from the recorded total, so that the fines worked out at the end cover the same span
    // as in the recording.
    g->specialEventCost = r.specialEventCost;
    g->testDrive = false;
  }
  vx::Random::SetState(r.buildSeed);
}

void TripReplay::Start() {
  ReplayState& s = P();
  if (!s.playing || s.started) return;
  s.started = true;
  s.index = 0;
  vx::Random::SetState(s.playing->driveSeed);
  vx::Runtime& rt = vx::Runtime::Get();
  rt.time().fixedAccumulator = s.playing->fixedRemainder;
  // Frame 0 gets its time here because the hook added below steps to index 1 on its first call.
  // frames[0] exists, since Play refuses an empty recording.
  rt.SetFrameDelta(s.playing->frames[0].dt);
  // The ghost: the bus model, built by the route's start, shows see-through.
  if (vx::GameObject* model = vx::GameObject::FindWithTag("busDirect")) {
    std::vector<vx::MeshRenderer*> parts;
    model->GetComponentsInChildren(parts);
    // The minimum keeps parts that are already fainter: an alpha of 1 becomes 0.55, one of 0.3
    // stays.
    for (vx::MeshRenderer* part : parts)
      for (vx::Material& m : part->materials) m.color.a = std::min(m.color.a, kGhostAlpha);
  }
  s.hook = rt.AddHook(vx::FramePhase::Input, [] {
    ReplayState& p = P();
    if (!p.playing || !p.started) return;
    // The index keeps growing past the end. With three frames, index 3 leaves the frame time alone
    // and Feed handles the overrun.
    ++p.index;
    if (p.index < p.playing->frames.size()) vx::Runtime::Get().SetFrameDelta(p.playing->frames[p.index].dt);
  });
}

void TripReplay::OnDestroy() {
  ReplayState& s = P();
  // A hook left behind would advance the index a second time per frame in the next replay.
  if (s.hook >= 0) {
    if (vx::Runtime* rt = vx::Runtime::Current()) rt->RemoveHook(s.hook);
    s.hook = -1;
  }
  if (s.playing) {
    vx::Log::Warning("Replay ended without its trip monitor");
    Restore();
  }
}

// False means no replay is playing and v and h are untouched; true means both have been set.
// Before Start they are zero, so no recorded input is used up early.
bool TripReplay::Feed(float& v, float& h) {
  ReplayState& s = P();
  if (!s.playing) return false;
  if (!s.started) {
    v = h = 0;
    return true;
  }
  const size_t n = s.playing->frames.size();
  if (s.index < n) {
    v = s.playing->frames[s.index].throttle;
    h = s.playing->frames[s.index].steer;
    // The trip's last frame: its scene went at the end of it, whatever ended it.
    if (s.index + 1 == n && !s.endAsked) {
      // Asked once only. With three frames this happens at index 2, while that frame's input is
      // still handed out.
      s.endAsked = true;
      vx::SceneManager::LoadScene(kEndScene);
    }
    return true;
  }
  // Past the recording: the trip would have ended by now; the ghost stops and the viewing ends.
  v = h = 0;
  // Still unset here only if Feed was not called on the last recorded frame and Stop was not used.
  if (!s.endAsked) {
    s.endAsked = true;
    vx::Log::Info("Replay: the recording is over before the trip ended");
    vx::SceneManager::LoadScene(kEndScene);
  }
  return true;
}

// Returns true if a replay was playing. The outcome has to be read before Restore, which puts the
// player's own bus and fines back into Global.
bool TripReplay::EndTrip(const UIRoute& monitor) {
  ReplayState& s = P();
  if (!s.playing) return false;
  if (const Global* g = Global::inst.Get()) {
    // The index counts from 0, so one is added; the minimum caps an overrun, so index 3 of three
    // frames gives 3, not 4.
    const int frames = static_cast<int>(std::min(s.index + 1, s.playing->frames.size()));
    s.lastOutcome = TripRecorder::OutcomeOf(monitor, *g, s.playing->specialEventCost, s.started ? frames : 0);
    const TripRecording::Outcome& o = *s.lastOutcome;
    // An exact comparison, floats included: a tank that differs in its last bit already counts as
    // a different ending.
    const bool same = o == s.playing->outcome;
    vx::Log::Info("Replay ended: ", o.frames, " frames, ", o.timer, " s, ", o.hits, " hits, tank ", o.tank,
                  same ? " (as recorded)" : " (the recording ended otherwise)");
  }
  Restore();
  return true;
}

// Only asks for the end scene; the saved game comes back later, through EndTrip or OnDestroy.
void TripReplay::Stop() {
  ReplayState& s = P();
  if (!s.playing || s.endAsked) return;
  s.endAsked = true;
  vx::SceneManager::LoadScene(kEndScene);
}

const std::optional<TripRecording::Outcome>& TripReplay::LastOutcome() { return P().lastOutcome; }

}  // namespace game
