/*
 * Nets a trip's income against its charges, then takes the credit costs, which are computed from
 * that net figure and so must come after it.
 */
#include "game/rules/TripSettlement.h"

#include <algorithm>

#include "game/rules/CreditInterest.h"

namespace game::rules {

Settlement SettleTrip(const SettlementInput& in) {
  Settlement s;
  // A penalty replaces the surcharge: with penalty 800 the bonus is -800, whatever the surcharge.
  s.bonus = in.penality >= 1 ? -in.penality : std::max(in.surcharge, 0);
  s.revenue = s.bonus + in.ticketRevenue - in.taxes - in.specialEventCost - in.rentCost;
  s.creditCosts = CreditCosts(in.creditPercent, s.revenue);
  s.result = s.revenue - s.creditCosts;
  if (in.penality > 0) {
    s.expressLine = Settlement::ExpressLine::penalty;
    s.expressAmount = in.penality;
  } else if (in.surcharge > 0) {
    s.expressLine = Settlement::ExpressLine::surcharge;
    s.expressAmount = in.surcharge;
  }
  s.profit = s.result >= 1;
  return s;
}

}  // namespace game::rules
