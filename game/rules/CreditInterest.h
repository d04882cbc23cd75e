// Credits: the amount of each credit and what the held credits claim of a trip's result.
#pragma once

namespace game::rules {

inline constexpr int kCredits = 4;
inline constexpr int kCreditShare = 20;  // percent of each trip's result while a credit is held

// Credit nr (0 to 3) pays out bestCredit − nr × minus.
int CreditAmount(int bestCredit, int minus, int nr);

// The held credits' percentages (summed) times whole hundreds of the result, the division first;
// a negative result claims nothing.
int CreditCosts(int creditPercent, int revenue);

}  // namespace game::rules
