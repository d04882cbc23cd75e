// The route's rules: consumption and fuel burnt per reading, the allowed time and whole units, the
// shield and the condition under hits, and what a trip starts and ends with.
#include "game/rules/BusHits.h"
#include "game/rules/FuelBurn.h"
#include "game/rules/RouteTrip.h"
#include "tests/game/rules/RulesFixture.h"

namespace game::rules::test {
namespace {

TEST(FuelRules, ConsumptionAndBurn) {
  struct Case {
    const char* name;
    float speed, power;  // world units per second, forward throttle
    float factor;
    float tank, travelled;  // litres, lightminutes closed on the target
    int fuelCost;           // litres per 100 lightminutes
    float tankAfter;
    bool empty;
  };
  const std::vector<Case> cases = {
      // 40 lm/h at part throttle burns the catalogue consumption
      {"throttle0.3", 80, 0.3f, 1.0f, 240, 10, 24, 237.6f, false},
      {"throttle1.0", 80, 1.0f, 1.5f, 240, 10, 24, 236.4f, false},
      {"halfThrottleAddsNothing", 80, 0.5f, 1.0f, 240, 10, 24, 237.6f, false},
      {"slow", 40, 0.3f, 0.5f, 100, 20, 30, 97, false},
      {"standing", 0, 0, 0, 100, 0, 30, 100, false},
      // reversing away from the target: both the distance change and the speed are negative
      {"reversing", -40, 0, -0.5f, 100, -10, 40, 98, false},
      {"runsDry", 80, 1.0f, 1.5f, 1, 10, 48, 0, true},
      {"exactlyEmpty", 80, 0.3f, 1.0f, 2.4f, 10, 24, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float f = ConsumptionFactor(c.speed, c.power);
    EXPECT_FLOAT_EQ(f, c.factor);
    const FuelBurn burn = BurnFuel(c.tank, f, c.travelled, c.fuelCost);
    if (c.empty) {
      EXPECT_EQ(burn.tank, 0.0f);  // exactly 0
    } else {
      EXPECT_NEAR(burn.tank, c.tankAfter, 1e-4f);
    }
    EXPECT_EQ(burn.empty, c.empty);
  }
}

TEST(FuelRules, TimeAndDistanceInWholeUnits) {
  EXPECT_EQ(TargetTime(400, 20, 14), 14);
  EXPECT_EQ(TargetTime(0, 20, 14), 20);
  EXPECT_EQ(TargetTime(-1, 20, 14), 20);
  EXPECT_EQ(WholeLightminutes(13.352f), 1);
  EXPECT_EQ(WholeLightminutes(13.35f), 0);
  EXPECT_EQ(WholeHours(6.676f), 1);
  EXPECT_EQ(WholeHours(6.67f), 0);
}

TEST(HitRules, ShieldFirstThenTheBus) {
  // 25 obstacles on a full shield: 24 lower it to 4, the 25th uses it up, the 26th hits the bus
  float shield = 100, state = 100, style = 0;
  for (int i = 1; i <= 26; ++i) {
    const Hit h = TakeHit(shield, state, style, kObstacleDamage);
    EXPECT_FALSE(h.policeRocket);
    EXPECT_EQ(h.busTookHit, i == 26) << i;
    shield = h.shieldState;
    state = h.busState;
    style = h.badDrivingStyle;
    if (i == 24) {
      EXPECT_FLOAT_EQ(shield, 4);
    }
    if (i == 25) {
      EXPECT_EQ(shield, kNoShield);
    }
  }
  EXPECT_FLOAT_EQ(state, 98);
  EXPECT_FLOAT_EQ(style, 0.5f);

  struct Case {
    const char* name;
    float shield, state, style;
    int damage;
    float shieldAfter, stateAfter, styleAfter;
    bool rocket, took, warning, wrecked;
  };
  const std::vector<Case> cases = {
      {"rocketOnFullShield", 100, 100, 0, kRocketDamage, 80, 100, 0, true, false, false, false},
      {"rocketUsesUpAWeakShield", 20, 100, 0, kRocketDamage, kNoShield, 100, 0, true, false, false, false},
      {"noShieldObstacle", kNoShield, 60, 0, kObstacleDamage, kNoShield, 58, 0.5f, false, true, false, false},
      // the fourth hit that reaches the bus warns about the driving (0.5 × 4 = 2.0)
      {"thirdHit", kNoShield, 60, 1.0f, kObstacleDamage, kNoShield, 58, 1.5f, false, true, false, false},
      {"fourthHit", kNoShield, 60, 1.5f, kObstacleDamage, kNoShield, 58, 2.0f, false, true, true, false},
      {"wreckedByRocket", kNoShield, 5, 0, kRocketDamage, kNoShield, 0, 0.5f, true, true, false, true},
      {"exactlyZero", kNoShield, 2, 0, kObstacleDamage, kNoShield, 0, 0.5f, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Hit h = TakeHit(c.shield, c.state, c.style, c.damage);
    EXPECT_FLOAT_EQ(h.shieldState, c.shieldAfter);
    EXPECT_FLOAT_EQ(h.busState, c.stateAfter);
    EXPECT_FLOAT_EQ(h.badDrivingStyle, c.styleAfter);
    EXPECT_EQ(h.policeRocket, c.rocket);
    EXPECT_EQ(h.busTookHit, c.took);
    EXPECT_EQ(h.badDrivingWarning, c.warning);
    EXPECT_EQ(h.wrecked, c.wrecked);
  }
}

TEST(RouteTripRules, StartAndEnd) {
  struct Case {
    const char* name;
    bool shield, r1, r2;
    float shieldState, tank, state;
    bool rental;
  };
  for (Case c : {Case{"ownBus", false, false, false, kNoShield, 120, 70, false},
                 Case{"ownBusWithShield", true, false, false, 100, 120, 70, false},
                 Case{"rental1", false, true, false, 100, 300, 100, true},
                 Case{"bothRentalsTankOfBus2", false, true, true, 100, 360, 100, true}}) {
    SCOPED_TRACE(c.name);
    const TripStart s = StartTrip(c.shield, c.r1, c.r2, 120, 70, 300, 360);
    EXPECT_FLOAT_EQ(s.shieldState, c.shieldState);
    EXPECT_FLOAT_EQ(s.tank, c.tank);
    EXPECT_FLOAT_EQ(s.state, c.state);
    EXPECT_EQ(s.rental, c.rental);
  }
  // the trip counts and the company stands at the destination; a rental gives the own bus back
  const TripEnd own = EndTrip(17, 4, false, 33.5f, 12, 0, 0);
  EXPECT_EQ(own.planetNumber, 17);
  EXPECT_EQ(own.trips, 5);
  EXPECT_TRUE(own.settle);
  EXPECT_FLOAT_EQ(own.tank, 33.5f);
  EXPECT_FLOAT_EQ(own.state, 12);
  const TripEnd rented = EndTrip(17, 4, true, 0, 0, 120, 70);
  EXPECT_FLOAT_EQ(rented.tank, 120);
  EXPECT_FLOAT_EQ(rented.state, 70);
}

}  // namespace
}  // namespace game::rules::test
