/*
 * Prices a trip from plain values without changing the booking rows. CountTicketRevenue reports
 * the rows to untick as indices, and its revenue together with the same rows is what the tax
 * functions work from.
 */
#include "game/rules/TripPricing.h"

namespace game::rules {

TicketRevenue CountTicketRevenue(const std::vector<BookingRow>& rows, int seats, int ownBusId) {
  TicketRevenue out;
  out.freeSeats = seats;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BookingRow& row = rows[i];
    if (!row.booked) continue;
    if (row.id == kExpressType) {
      // Row order matters: an express row that comes before the first paying group still sees
      // revenue 0 and is switched off.
      if (out.revenue >= 1) {
        out.surcharge = row.price;
        out.revenue += row.price;  // the express row takes no seat
      } else {
        out.switchOff.push_back(i);
      }
    } else if (row.id == kVipType) {
      out.revenue = row.count * row.price;
      out.freeSeats = 0;
      // Drops the indices gathered so far, because the loop below lists every other row again,
      // booked or not.
      out.switchOff.clear();
      for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].id != kVipType) out.switchOff.push_back(k);
      out.vip = true;
      return out;
    } else {
      out.revenue += row.count * row.price;
      out.freeSeats -= row.count;
    }
  }
  // Overbooking makes the free seats negative, which also meets this limit.
  out.offerRental = (ownBusId == 0 || ownBusId == 1) && out.freeSeats <= 10;
  return out;
}

TaxCostParts TaxCostBreakdown(int taxRate, int ticketRevenue, const std::vector<BookingRow>& rows) {
  TaxCostParts p;
  p.rate = taxRate;
  p.revenue = ticketRevenue;
  p.taxable = ticketRevenue;
  for (const BookingRow& row : rows)
    if (row.booked && (row.id == kIllegalType1 || row.id == kIllegalType2)) p.taxable -= row.count * row.price;
  p.untaxed = ticketRevenue - p.taxable;
  // Taxable 1250 gives 12 hundreds; at rate 7 the tax is 84.
  p.hundreds = p.taxable / 100;
  p.cost = taxRate * p.hundreds;
  return p;
}

int TaxCost(int taxRate, int ticketRevenue, const std::vector<BookingRow>& rows) {
  return TaxCostBreakdown(taxRate, ticketRevenue, rows).cost;
}

int FuelCost(int distance, int fuelCostPer100, bool rentPremiumBus1, bool rentPremiumBus2, int rentBasePrice) {
  // A cost of 250 per 100 counts as 2 per unit, so distance 60 costs 120; below 100 the fuel is
  // free.
  int cost = distance * (fuelCostPer100 / 100);
  if (rentPremiumBus1) cost = rentBasePrice;
  if (rentPremiumBus2) cost = 2 * rentBasePrice;
  return cost;
}

// Distance 100 gives 6 hours normally and 4 by express; the results are always even.
TravelTimes TravelTimesFor(int distance) { return {(distance / 30) * 2, (distance / 40) * 2}; }

}  // namespace game::rules
