// The garage's prices for the own bus: filling the tank, repair, extra seats and the shield, and
// the price difference of another bus. Whole numbers truncate toward zero.
#pragma once

namespace game::rules {

inline constexpr int kSeatPrice = 2500;  // per extra seat

struct GarageServiceInput {
  float tank = 0;      // the own bus's fuel, litres
  float capacity = 0;  // its catalogue model's tank
  float fuelPricePerLitre = 0;
  float state = 100;       // condition, percent
  int catalogueSeats = 0;  // its catalogue model's seats
  int seats = 0;           // the own bus's seats now
  bool shield = false;
  int busId = 0;
  int baseShieldPrize = 0;
  int baseRepairPrize = 0;
};

struct GarageServices {
  int fill = 0, capacity = 0;  // whole litres shown
  int fuelPrice = 0;           // never below 0 (a tank above the catalogue's sells nothing)
  int condition = 0;           // whole percent, never above 100
  int repairPrice = 0;
  int plusSeats = 0, seatsPrice = 0;
  int shieldPrice = 0;
  bool canRefuel = false, canRepair = false, canBuySeats = false, canBuyShield = false;
};

GarageServices PriceGarageServices(const GarageServiceInput& in);

// What handing over the own bus for catalogue bus costs (negative for a cheaper one).
int BusPriceDifference(int cataloguePrice, int ownPrice);

}  // namespace game::rules
