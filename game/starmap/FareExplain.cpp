// FareExplain: the numbers come from the rules' breakdown structs, so a line can never disagree
// with the fare that gets booked.
#include "game/starmap/FareExplain.h"

#include <cmath>

#include "game/shell/GameText.h"

namespace game {

// Turns values that the fare and tax rules have already worked out into readable calculation
// lines, with the words between the numbers taken from the text catalogue. The fare lines pass
// their spread through Spread, which rounds to whole cents and pads the fraction: 1.05 gives 105
// cents, then "1", the mark and "05".
std::string FareExplain::Spread(float spread) {
  const int cents = static_cast<int>(std::lround(spread * 100.0f));
  std::string frac = std::to_string(cents % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return std::to_string(cents / 100) + (Language() == 1 ? "," : ".") + frac;
}

// Writes the steps in the order they apply. With the header's numbers 0.97 × 10 × 15 / 100 × 250
// is 363.75, shown as its 3 whole hundreds, and 3 × 100 % gives 300.
std::string FareExplain::Fare(const rules::FareWhy& why) {
  using std::to_string;
  const rules::FareParts& p = why.parts;
  std::string s;
  if (why.redrawn) s += Txt("why_redrawn") + ": ";
  s += Spread(p.spread) + " × " + to_string(p.priceLevel) + " × " + to_string(p.demand) + " " + Txt("why_demand") +
       " / 100 × " + to_string(p.distance) + " lm = " + to_string(p.hundreds) + " · × " + to_string(p.satisfaction) +
       " % " + Txt("why_satisfaction") + " = " + to_string(p.fare);
  // A factor of 1 changes nothing and is left out; a source other than news is labelled as crime.
  if (why.factor != 1)
    s += " · × " + to_string(why.factor) + " " +
         Txt(why.source == rules::FareWhy::Factor::news ? "why_news" : "why_crime") + " = " + to_string(why.fare);
  if (why.fallback) s += " · " + Txt("why_fixed") + " " + to_string(why.fare);
  return s;
}

std::string FareExplain::ShortFare(const rules::FareWhy& why) {
  using std::to_string;
  const rules::FareParts& p = why.parts;
  std::string s = why.redrawn ? "(2) " : "";
  s += Spread(p.spread) + "×" + to_string(p.priceLevel) + "×" + to_string(p.demand) + "/100×" + to_string(p.distance) +
       "=" + to_string(p.hundreds) + " ×" + to_string(p.satisfaction) + "%=" + to_string(p.fare);
  if (why.factor != 1)
    s += " ×" + to_string(why.factor) + " " +
         Txt(why.source == rules::FareWhy::Factor::news ? "why_news" : "why_crime") + "=" + to_string(why.fare);
  if (why.fallback) s += " " + Txt("why_fixed") + " " + to_string(why.fare);
  return s;
}

// The "/4" and "/2" are fixed text, so other divisors in the rules would need an edit here too.
std::string FareExplain::TaxRate(const rules::TaxRateParts& t) {
  using std::to_string;
  return to_string(t.rate) + " % = " + to_string(t.unemployment) + " " + Txt("why_unemployment") + " + " +
         to_string(t.crime) + " " + Txt("why_crime") + "/4 + " + to_string(t.conflict) + " " + Txt("why_conflict") +
         "/2 + " + to_string(t.base);
}

std::string FareExplain::TaxCost(const rules::TaxCostParts& t) {
  using std::to_string;
  std::string s = to_string(t.revenue);
  // Without an untaxed part the line runs straight from revenue to hundreds.
  if (t.untaxed != 0) s += " – " + to_string(t.untaxed) + " " + Txt("why_untaxed");
  return s + " = " + to_string(t.hundreds) + " × 100 · × " + to_string(t.rate) + " % = " + to_string(t.cost);
}

}  // namespace game
