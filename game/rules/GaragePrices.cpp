#include "game/rules/GaragePrices.h"

#include <algorithm>

namespace game::rules {

GarageServices PriceGarageServices(const GarageServiceInput& in) {
  GarageServices s;
  s.fill = static_cast<int>(in.tank);
  s.capacity = static_cast<int>(in.capacity);
  // A tank or condition above the catalogue's (an edited save) has nothing to sell: a negative
  // price would pay the company for taking fuel or condition away.
  s.fuelPrice = std::max(0, static_cast<int>(in.fuelPricePerLitre * static_cast<float>(s.capacity - s.fill)));
  s.canRefuel = s.fuelPrice != 0;
  s.condition = std::min(100, static_cast<int>(in.state));
  s.canRepair = s.condition != 100;
  s.plusSeats = in.catalogueSeats / 10;
  s.seatsPrice = s.plusSeats * kSeatPrice;
  s.shieldPrice = in.baseShieldPrize + in.busId * in.baseShieldPrize;
  s.repairPrice = in.baseRepairPrize * (100 - s.condition);
  s.canBuySeats = in.seats == in.catalogueSeats;
  s.canBuyShield = !in.shield;
  return s;
}

int BusPriceDifference(int cataloguePrice, int ownPrice) { return cataloguePrice - ownPrice; }

}  // namespace game::rules
