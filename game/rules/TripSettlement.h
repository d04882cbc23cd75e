// The settlement of a trip just driven: bonus or penalty, result, credit costs and what reaches
// the cash, with the lines the accounts show.
#pragma once

namespace game::rules {

struct SettlementInput {
  int ticketRevenue = 0;
  int taxes = 0;
  int surcharge = 0;         // the booked express surcharge (0: no express)
  int specialEventCost = 0;  // event costs and speed-camera fines
  int rentCost = 0;          // a rental bus's price
  int penality = 0;          // set by the special events for a late express trip
  int creditPercent = 0;     // the held credits' percentages, summed
};

struct Settlement {
  enum class ExpressLine { none, penalty, surcharge };
  int bonus = 0;        // −penalty, or the surcharge (never below 0)
  int revenue = 0;      // the result before the credits
  int creditCosts = 0;  // never below 0
  int result = 0;       // revenue − creditCosts: added to the cash, shown as the last line
  ExpressLine expressLine = ExpressLine::none;
  int expressAmount = 0;  // the amount of the express line
  bool profit = false;    // result ≥ 1: the last line is shown lime, else red
};

Settlement SettleTrip(const SettlementInput& in);

}  // namespace game::rules
