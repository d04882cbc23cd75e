// The price of a booked trip: ticket revenue with the VIP and express rules and the free seats,
// fuel (or the rental price in its place), taxes and the travel times. Whole money units, every
// division truncating toward zero and done first.
#pragma once

#include <cstddef>
#include <vector>

namespace game::rules {

inline constexpr int kIllegalType1 = 6, kIllegalType2 = 7, kVipType = 8, kExpressType = 13;

// One row of the booking window.
struct BookingRow {
  int id = 0;     // passenger type
  int count = 0;  // head count
  int price = 0;  // fare per passenger
  bool booked = false;
};

struct TicketRevenue {
  int revenue = 0;
  int surcharge = 0;  // the express row's price when it counts, else 0
  int freeSeats = 0;
  bool vip = false;                    // the VIP group charters the bus: seats read "VIP"
  std::vector<std::size_t> switchOff;  // rows whose tick the rules switch off, in order
  bool offerRental = false;            // a small own bus is (nearly) full
};

// Walks the booked rows in order. The express row counts only after a paying group; the VIP
// group drops what was summed before, takes every seat and switches the other rows off.
TicketRevenue CountTicketRevenue(const std::vector<BookingRow>& rows, int seats, int ownBusId);

// The taxed share leaves out the illegal groups' fares.
int TaxCost(int taxRate, int ticketRevenue, const std::vector<BookingRow>& rows);

// TaxCost's steps: cost = rate × hundreds, hundreds = (revenue − untaxed) / 100.
struct TaxCostParts {
  int rate = 0;
  int revenue = 0;
  int untaxed = 0;  // the booked illegal groups' fares
  int taxable = 0;
  int hundreds = 0;  // taxable / 100, truncated
  int cost = 0;      // rate × hundreds
};
TaxCostParts TaxCostBreakdown(int taxRate, int ticketRevenue, const std::vector<BookingRow>& rows);

// distance × (cost per 100 / 100); a rental bus's price stands in its place (bus 2 wins).
int FuelCost(int distance, int fuelCostPer100, bool rentPremiumBus1, bool rentPremiumBus2, int rentBasePrice);

struct TravelTimes {
  int normal = 0;   // hours
  int express = 0;  // hours
};
TravelTimes TravelTimesFor(int distance);

}  // namespace game::rules
