// UIRoute: the trip monitor of the route. Times the trip, measures the distance to go, burns
// fuel for the distance closed, draws the six gauges and the message line, keeps the police
// sign and the fine display, takes the bus's hits, ends the trip early on an empty tank or a
// wreck, and writes the end of the trip into the game state when the scene goes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/BusType.h"
#include "game/state/TripUI.h"

namespace vx {
class Arc;
class Image;
class Text;
}  // namespace vx

namespace game {

class Bus;
class Global;
class TextManager;

class UIRoute : public vx::Component {
 public:
  // Authored references.
  vx::Ref<vx::Text> speedText, timeText, distText, ecoText, infoText, penality;
  vx::Ref<vx::Image> policeBad;
  vx::Ref<vx::Arc> speedBar, distBar, timeBar, fuelBar, busStateBar, shieldStateBar;
  vx::Ref<Bus> bus;
  vx::Ref<vx::GameObject> target;

  int targetTime = 0;        // allowed hours of this trip
  float ownerBusFuel = 0;    // the own bus's fuel and condition, put aside for a rental trip
  float ownerBusDamage = 0;
  float lastDist = 0;        // lightminutes to go at the previous update
  float consFact = 0;
  float shieldState = 0;     // 100 full, falling with hits; exactly -100 without a shield
  float timer = 0;           // seconds since start
  vx::Ref<TextManager> tm;
  bool policeShooting = false;
  bool policeOnBoard = false;
  bool illegal = false;

  static constexpr float distanceScale = 13.352f;  // world units per lightminute
  static constexpr float kSecondsPerHour = 6.676f;
  static constexpr float kUpdateSeconds = 0.5f;
  static constexpr float kFullScale = 250;         // degrees of a full gauge
  static constexpr float kNoShield = -100;
  // The speed at which the bus burns its catalogue consumption: consFact 1 at part throttle.
  static constexpr float kFuelNeutralSpeed = 80;  // world units per second

  void Start() override;
  void Update() override;     // timer += frame time
  void OnDestroy() override;  // the end of the trip

  void UpdateRouteData();             // measurements, fuel and gauges; again in 0.5 s
  float GetDistanceToTarget() const;  // world units; 0 when the bus or the target is missing
  void Consumption();
  void SetStates();
  void UpdatePenality(int p);         // "$" + p
  // The text of `textID` in the current language, in `textColor`; cleared after showTime (> 0).
  void SetInfoDisplay(std::string_view textID, float showTime, std::string_view textColor);
  void ClearInfoDisplay();
  void PoliceCheck();
  void SetPoliceSign(bool ok);
  void ClearPoliceSign() { SetPoliceSign(true); }
  void SetPoliceControl(bool on);
  void IllegalWarning();
  void BetterStop();
  void BusHit(int damage);
  void GameOver();                    // loads "GameOver" ("Start" after a test drive)
  bool testDrive() const { return testDrive_; }
  int hits() const { return hits_; }  // every hit reported, whoever took it

 private:
  void EndEarly();  // empty tank or wreck: back to the room (or the title after a test drive)
  int hits_ = 0;
  static constexpr size_t kInfoRoom = 256;  // the longest message with its colour tags fits
  std::string info_;                        // the message line as composed last
  bool rental_ = false;  // this trip put the own bus's fuel and condition aside
  // A test drive puts back everything of the company that the monitor touched.
  bool testDrive_ = false;
  struct Saved {
    BusType bus;
    TripUI uiTripData;
    float satisfactionBadDrivingStyle = 0;
    bool isBeamed = false, newStart = false;
    std::string gameOverReason;
  } saved_;
};

}  // namespace game
