// UIRoute: timing, fuel, gauges, messages, police sign, hits and the end of the trip.
#include "game/route/UIRoute.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/route/Bus.h"
#include "game/rules/BusHits.h"
#include "game/rules/FuelBurn.h"
#include "game/rules/RouteTrip.h"
#include "game/route/Route.h"
#include "game/route/TripRecorder.h"
#include "game/route/TripReplay.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

namespace {

constexpr vx::Color kGreen = vx::Color::RGBA8(80, 230, 140);
constexpr vx::Color kYellow = vx::Color::RGBA8(255, 214, 64);
constexpr vx::Color kRed = vx::Color::RGBA8(255, 84, 96);

bool IsPolice(int id) { return id == 10; }
bool IsIllegal(int id) { return id == 6 || id == 7; }

void SetSweep(const vx::Ref<vx::Arc>& arc, float degrees) {
  // A gauge never draws a negative or non-finite sweep (a late trip, a tank scale of 0).
  if (vx::Arc* a = arc.Get()) a->SetSweep(std::isfinite(degrees) ? std::max(0.0f, degrees) : 0.0f);
}

void SetColor(const vx::Ref<vx::Arc>& arc, vx::Color c) {
  if (vx::Arc* a = arc.Get()) a->color = c;
}

void SetLabel(const vx::Ref<vx::Text>& label, const std::string& text) {
  if (vx::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void UIRoute::Start() {
  Global* g = Global::inst.Get();
  // testDrive_ stays false in a replay, since TripReplay puts the company back itself and the
  // restore in OnDestroy must not run as well.
  testDrive_ = g && Route::IsTestDrive(*g) && !TripReplay::Playing();
  if (testDrive_) {
    vx::Log::Info("Route: a test drive; the company stays as it is");
    // Taken before the resets below and before a rental changes the tank, so OnDestroy gets back
    // the values from before the trip.
    saved_ = {g->bus, g->uiTripData, g->satisfactionBadDrivingStyle, g->isBeamed, g->newStart, g->gameOverReason};
  }
  if (g) {
    g->isBeamed = false;
    g->newStart = false;
    g->satisfactionBadDrivingStyle = 0;
  }
  tm = TextManager::instance;
  if (g) {
    g->uiTripData.tripTime = 0;
    targetTime = rules::TargetTime(g->currentTrip.surcharge, g->currentTrip.normalTravelTime,
                                   g->currentTrip.expressTravelTime);
  }
  // The first reading runs at the end of Start from the same position, so it finds nothing
  // travelled and burns no fuel.
  lastDist = GetDistanceToTarget() / distanceScale;
  shieldState = g && g->bus.shield ? 100 : kNoShield;
  if (g) {
    const float tank = g->bus.tank;
    const rules::TripStart start = rules::StartTrip(
        g->bus.shield, g->rentPremiumBus1, g->rentPremiumBus2, tank, g->bus.state,
        g->busTypes.size() > 1 ? g->busTypes[1].tank : tank, g->busTypes.size() > 2 ? g->busTypes[2].tank : tank);
    shieldState = start.shieldState;  // a rental bus always comes with a full shield
    // The own tank and condition are put aside before the rental's overwrite them; rental_ later
    // tells rules::EndTrip that the two hold something.
    if (start.rental) {
      rental_ = true;
      ownerBusFuel = g->bus.tank;
      ownerBusDamage = g->bus.state;
      g->bus.tank = start.tank;
      g->bus.state = start.state;
    }
  }
  SetPoliceSign(true);
  info_.reserve(kInfoRoom);
  if (vx::Text* t = infoText.Get()) t->text.reserve(kInfoRoom);
  ClearInfoDisplay();
  // Comes after the default line is set, which would otherwise overwrite the warning.
  PoliceCheck();
  UpdateRouteData();
}

void UIRoute::Update() { timer += vx::Time::deltaTime(); }

float UIRoute::GetDistanceToTarget() const {
  const Bus* b = bus.Get();
  const vx::GameObject* t = target.Get();
  if (!b || !t) return 0;
  return (t->transform()->position() - b->transform()->position()).Length();
}

// Each reading burns fuel for the stretch since the last one, draws the gauges from the result and
// queues the next reading. Without the game state it returns early and the chain ends.
void UIRoute::UpdateRouteData() {
  Global* g = Global::inst.Get();
  if (!g) return;
  const Bus* b = bus.Get();
  const float busSpeed = b ? b->speed : 0;
  g->uiTripData.distance = rules::WholeLightminutes(GetDistanceToTarget());
  g->uiTripData.tripTime = rules::WholeHours(timer);

  const int s = static_cast<int>(busSpeed * 0.5f);
  SetLabel(speedText, std::to_string(s));
  // Full scale at the bus's own top speed, so the gauge reads across the whole range.
  const float top = b ? b->TopSpeed() * 0.5f : 0;
  // A missing bus gives top 0 and leaves the gauge alone. At speed 80 with a top speed of 200, s
  // is 40, top 100 and the sweep 100 degrees.
  if (top > 0) SetSweep(speedBar, std::clamp(static_cast<float>(s) * kFullScale / top, 0.0f, kFullScale));

  const int left = targetTime - g->uiTripData.tripTime;
  SetLabel(timeText, std::to_string(left));
  // On a late trip left is negative: the label shows it, the gauge stays at 0. With 10 hours
  // allowed and 4 left the sweep is 25 × 4 = 100 degrees.
  if (targetTime >= 1) SetSweep(timeBar, (kFullScale / static_cast<float>(targetTime)) * static_cast<float>(left));

  // Must run before BurnFuel, which multiplies by the consFact set here.
  Consumption();
  const float d = GetDistanceToTarget() / distanceScale;
  // Positive while closing on the target. lastDist moves on after the subtraction, or the stretch
  // would be 0 and burn nothing.
  const float travelled = lastDist - d;
  lastDist = d;
  const rules::FuelBurn burn = rules::BurnFuel(g->bus.tank, consFact, travelled, g->bus.fuelCost);
  g->bus.tank = burn.tank;
  if (burn.empty) {
    // Running dry under police fire loses the game; otherwise the trip ends early, and the gauges
    // below are still drawn with the empty tank.
    if (policeShooting) {
      GameOver();
      return;  // no further update
    }
    EndEarly();
  }

  const int id = g->bus.id;
  const float tankScale =
      id >= 0 && static_cast<size_t>(id) < g->busTypes.size() ? g->busTypes[static_cast<size_t>(id)].tank : 0;
  // A bus id outside the catalogue gives scale 0; the gauge then keeps its last sweep instead of
  // dividing by zero.
  if (tankScale > 0) SetSweep(fuelBar, (kFullScale / tankScale) * g->bus.tank);
  SetLabel(distText, std::to_string(g->uiTripData.distance));
  if (g->currentTrip.distance > 0) SetSweep(distBar, d * (kFullScale / static_cast<float>(g->currentTrip.distance)));
  SetStates();
  Invoke(&UIRoute::UpdateRouteData, kUpdateSeconds);
}

void UIRoute::Consumption() {
  const Bus* b = bus.Get();
  const float speed = b ? b->speed : 0;
  const float power = b ? b->power : 0;
  consFact = rules::ConsumptionFactor(speed, power);
  // The label tells how the speed stands to the fuel-neutral speed, whatever the lever says.
  const float pace = speed / kFuelNeutralSpeed;
  // In speed terms: green up to about 64, yellow up to about 88, red above.
  if (vx::Text* eco = ecoText.Get()) eco->color = pace > 1.1f ? kRed : pace > 0.8f ? kYellow : kGreen;
}

void UIRoute::SetStates() {
  const Global* g = Global::inst.Get();
  if (!g) return;
  if (shieldState > 0) {
    SetColor(shieldStateBar, shieldState > 50 ? kGreen : shieldState > 20 ? kYellow : kRed);
    SetSweep(shieldStateBar, shieldState * 2.5f);
  }
  // The exact comparison works because TakeHit assigns the constant itself to a used-up shield.
  if (shieldState == kNoShield) {
    SetColor(busStateBar, g->bus.state > 70 ? kGreen : g->bus.state > 30 ? kYellow : kRed);
    SetSweep(busStateBar, g->bus.state * 2.5f);
  }
  // The colour goes by the amount of fuel, not its share of the tank: a full tank of 40 shows
  // yellow.
  SetColor(fuelBar, g->bus.tank > 50 ? kGreen : g->bus.tank > 25 ? kYellow : kRed);
}

void UIRoute::UpdatePenality(int p) { SetLabel(penality, "$" + std::to_string(p)); }

void UIRoute::SetInfoDisplay(std::string_view textID, float showTime, std::string_view textColor) {
  static const std::string kNoText;
  const TextManager* texts = tm.Get();
  const std::string& body = texts ? texts->GetText(textID) : kNoText;
  // Composed in a buffer that keeps its room, and copied into the label's own: a message in the
  // middle of a chase builds no string.
  info_.clear();
  info_.append("<color=").append(textColor).append(">").append(body).append("</color>");
  if (vx::Text* t = infoText.Get(); t && t->text != info_) t->text.assign(info_);
  if (showTime > 0) Invoke(&UIRoute::ClearInfoDisplay, showTime);
}

// The show time of 0 matters: a positive one would make this method queue itself again and again.
void UIRoute::ClearInfoDisplay() { SetInfoDisplay("bus_normal", 0, "lime"); }

void UIRoute::PoliceCheck() {
  const Global* g = Global::inst.Get();
  if (!g) return;
  for (const PassengerType* p : g->currentTrip.passengers.items) {
    if (!p) continue;
    if (IsPolice(p->id)) policeOnBoard = true;
    if (IsIllegal(p->id)) illegal = true;
  }
  // Police on board take precedence: with ids 10 and 6 both flags are set, but the police message
  // is shown instead of the warning.
  if (policeOnBoard)
    SetInfoDisplay("bus_PolicemenOnBoard", 5, "yellow");
  else if (illegal)
    IllegalWarning();
  else
    SetPoliceSign(true);
}

void UIRoute::SetPoliceSign(bool ok) {
  vx::Image* sign = policeBad.Get();
  if (!sign) return;
  if (ok) {
    // Dimming is refused after police fire or with illegal passengers on board. This class clears
    // neither flag, so the sign then stays lit.
    if (policeShooting || illegal) return;
    sign->SetAlpha(0.1f);
  } else {
    sign->SetAlpha(1);
  }
}

void UIRoute::SetPoliceControl(bool on) {
  if (!(timer > 3)) return;  // a zone reached in the first 3 seconds is ignored
  if (!on) {
    ClearInfoDisplay();
    return;
  }
  const Global* g = Global::inst.Get();
  if (!g) return;
  // The first illegal passenger ends the loop, so the red message is written last even when legal
  // passengers come before. With no passengers nothing is shown.
  for (const PassengerType* p : g->currentTrip.passengers.items) {
    if (!p) continue;
    if (IsIllegal(p->id) || policeShooting) {
      SetInfoDisplay("bus_policeControl", 5, "red");
      Invoke(&UIRoute::IllegalWarning, 5);
      break;
    }
    SetInfoDisplay("bus_policeControl", 5, "yellow");
    Invoke(&UIRoute::BetterStop, 5);
  }
}

void UIRoute::IllegalWarning() {
  SetInfoDisplay("bus_illegalWarning", 5, "red");
  SetPoliceSign(false);
}

void UIRoute::BetterStop() {
  SetInfoDisplay("bus_betterStop", 5, "yellow");
  SetPoliceSign(true);
}

void UIRoute::BusHit(int damage) {
  Global* g = Global::inst.Get();
  if (!g) return;
  ++hits_;
  if (damage > 3) {
    SetInfoDisplay("bus_PoliceShooting", 4, "red");
    // Set before the wreck test below, so a rocket that wrecks the bus already counts as police
    // fire and ends in a game over.
    policeShooting = true;
    SetPoliceSign(false);
  }
  const rules::Hit hit = rules::TakeHit(shieldState, g->bus.state, g->satisfactionBadDrivingStyle, damage);
  shieldState = hit.shieldState;
  if (!hit.busTookHit) return;  // the shield took it
  g->bus.state = hit.busState;
  g->satisfactionBadDrivingStyle = hit.badDrivingStyle;
  // The score starts at 0 and grows by 0.5, so the fourth hit on the bus brings the first warning,
  // which replaces the shooting message.
  if (hit.badDrivingWarning) SetInfoDisplay("bus_badDrivingStyle", 4, "red");
  if (hit.wrecked) {
    if (policeShooting) {
      if (const TextManager* texts = tm.Get()) g->gameOverReason = texts->GetText("gameOverReason_0");
      GameOver();
    } else {
      EndEarly();
    }
  }
}

void UIRoute::EndEarly() {
  const Global* g = Global::inst.Get();
  vx::SceneManager::LoadScene(g ? Route::EndScene(*g) : "ControlRoom");
}

// A test drive never ends the company: it goes back to the title like any other end.
void UIRoute::GameOver() {
  // The replay is asked first because testDrive_ is false during one, and it must not end in the
  // GameOver scene.
  vx::SceneManager::LoadScene(TripReplay::Playing() ? TripReplay::kEndScene : testDrive_ ? "Start" : "GameOver");
}

void UIRoute::OnDestroy() {
  Global* g = Global::inst.Get();
  if (!g) return;
  // A replay is a viewing: it keeps its outcome and puts the whole company back itself.
  if (TripReplay::EndTrip(*this)) return;
  // Runs before anything is put back or settled, while the game state still holds the bus as the
  // trip left it.
  TripRecorder::EndTrip(*this);
  if (testDrive_) {
    g->bus = saved_.bus;
    g->uiTripData = saved_.uiTripData;
    g->satisfactionBadDrivingStyle = saved_.satisfactionBadDrivingStyle;
    g->isBeamed = saved_.isBeamed;
    g->newStart = saved_.newStart;
    g->gameOverReason = saved_.gameOverReason;
    // The return below skips the settlement, so a test drive changes neither the trip count nor
    // the planet.
    g->testDrive = false;
    return;
  }
  // Only values this trip put aside come back: a flag set after the start has nothing to restore.
  const rules::TripEnd end = rules::EndTrip(g->currentTrip.targetPlanetId, g->trips, rental_, g->bus.tank,
                                            g->bus.state, ownerBusFuel, ownerBusDamage);
  g->planetNumber = end.planetNumber;
  g->setAfterTripValues = end.settle;
  g->trips = end.trips;
  g->bus.tank = end.tank;
  g->bus.state = end.state;
}

}  // namespace game
