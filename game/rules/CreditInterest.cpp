/*
 * Works out credit payouts and the claim on a result: at 20 percent, 1250 claims 240.
 */
#include "game/rules/CreditInterest.h"

#include <algorithm>

namespace game::rules {

int CreditAmount(int bestCredit, int minus, int nr) { return bestCredit - nr * minus; }

int CreditCosts(int creditPercent, int revenue) { return std::max(0, creditPercent * (revenue / 100)); }

}  // namespace game::rules
