/*
 * Works out one hit from the values passed in and keeps no state, so UIRoute::BusHit copies the
 * result back.
 */
#include "game/rules/BusHits.h"

namespace game::rules {

Hit TakeHit(float shieldState, float busState, float badDrivingStyle, int damage) {
  Hit h;
  h.policeRocket = damage > 3;
  h.shieldState = shieldState;
  h.busState = busState;
  h.badDrivingStyle = badDrivingStyle;
  const float dd = 2.0f * static_cast<float>(damage);
  // From a shield of 20, damage 2 leaves 16; damage 10 takes 20, which is not less, so the shield
  // is used up.
  if (shieldState > dd) {
    h.shieldState = shieldState - dd;
    return h;
  }
  if (shieldState > kNoShield) {
    h.shieldState = kNoShield;  // used up by this hit; the bus takes nothing from it
    return h;
  }
  h.busTookHit = true;
  h.busState = busState - static_cast<float>(damage);
  h.badDrivingStyle = badDrivingStyle + 0.5f;
  h.badDrivingWarning = h.badDrivingStyle >= 2.0f;
  if (h.busState <= 0) {
    h.busState = 0;
    h.wrecked = true;
  }
  return h;
}

}  // namespace game::rules
