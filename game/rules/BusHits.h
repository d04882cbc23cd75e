// Hits on the route: the shield takes a hit first (twice the damage), is used up by the hit it
// cannot take, and only then the bus loses condition and the driving style score grows.
#pragma once

namespace game::rules {

inline constexpr float kNoShield = -100;  // no shield, or used up
inline constexpr int kObstacleDamage = 2, kRocketDamage = 10;

struct Hit {
  bool policeRocket = false;  // damage above 3: the police are shooting
  float shieldState = kNoShield;
  float busState = 0;
  float badDrivingStyle = 0;
  bool busTookHit = false;
  bool badDrivingWarning = false;  // the score reached 2 with this hit
  bool wrecked = false;            // condition reached 0 (clamped to exactly 0)
};

Hit TakeHit(float shieldState, float busState, float badDrivingStyle, int damage);

}  // namespace game::rules
