// Police: a police post on the route, with its police car. Whether it stands on this trip
// depends on the police presence at the destination. The scene starts CheckCar (the bus at the
// control) and the first Shoot (the bus going round it); the post ends the game when the bus
// carries illegal passengers, was shot at before, or has police officers on board when shot at.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Police : public vx::Component {
 public:
  vx::Ref<vx::GameObject> policeCar;  // authored: a traffic car placed under the post
  std::string bulletPrefab;           // authored: the rocket template
  vx::Ref<vx::GameObject> target;     // what the rockets fly at; the bus model unless authored
  float timer = 0;                    // seconds since the post started, up to 8

  static constexpr float kTimerCap = 8;
  static constexpr float kCheckAfter = 5;   // a control reached sooner does not take place
  static constexpr float kShootFor = 10;    // seconds from the first shot to the post's end
  static constexpr float kShotEvery = 1;
  static constexpr float kCarSpeed = 80;
  static constexpr float kRocketHeight = 10;
  // Rockets a post can fire: one a second for the ten seconds, and the first shot.
  static constexpr int kRocketsMade = static_cast<int>(kShootFor / kShotEvery) + 1;

  void Start() override;   // the dice on the police presence; a post that stays makes its rockets
  void OnDestroy() override;  // the rockets it never fired go with it
  void Update() override;  // the timer
  void CheckCar();
  void Shoot();
  void GameOver(int reason);

  // Whether a post stays for a draw r of 0..20-presence.
  static bool Stays(float r) { return !(r > 5); }

  bool shooting() const { return shooting_; }

 private:
  vx::GameObject* TakeRocket(vx::Vec3 at);

  bool shooting_ = false;  // the first shot sounds the siren
  std::vector<vx::Ref<vx::GameObject>> rockets_;  // made at start, inactive until fired
};

}  // namespace game
