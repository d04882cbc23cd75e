// Ledger: the company's book. Every cash movement is an entry (a trip's settlement lines, the
// garage, credits, marketing, beams), and after each settled trip a point of cash and credit
// balance for the chart. It is kept in the save; a save without it starts an empty book that
// begins at the next movement. Only the last kDetailTrips trips keep their entries: older ones
// fold into `carried`, so openingCash + carried + the entries is always the cash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What moved the cash. Stored as its number: append new kinds at the end.
enum class LedgerKind : int {
  other = 0,        // anything not booked under a kind of its own (console, later features)
  fares = 1,        // a trip's ticket revenue
  taxes = 2,
  specialEvent = 3, // one named cost event of a trip; label is its text id
  fines = 4,        // a trip's fines (special-event cost not named by an event)
  express = 5,      // express surcharge (+) or penalty (−)
  rent = 6,         // a rental bus
  creditCosts = 7,  // the credits' share of a trip's revenue
  garage = 8,       // bus bought, repair, fuel, seats, shield; label says which
  creditTaken = 9,
  creditRepaid = 10,
  marketing = 11,
  beam = 12,
  limit = 13,       // what the cash's limits cut off a movement
};
inline constexpr int kLedgerKinds = 14;

struct LedgerEntry {
  int trip = 0;        // the trips driven when it was booked (settlement lines: the trip settled)
  int kind = 0;        // a LedgerKind
  std::string label;   // a text id or a name; empty: the kind's own label
  int amount = 0;      // + into the cash, − out of it
  bool operator==(const LedgerEntry&) const = default;

  template <class V> void VisitFields(V&& v) {
    v("trip", trip);
    v("kind", kind);
    v("label", label);
    v("amount", amount);
  }
};

// The company after a settled trip.
struct LedgerPoint {
  int trip = 0;
  int money = 0;
  int creditBalance = 0;  // credits taken minus paid back
  bool operator==(const LedgerPoint&) const = default;

  template <class V> void VisitFields(V&& v) {
    v("trip", trip);
    v("money", money);
    v("creditBalance", creditBalance);
  }
};

struct Ledger {
  static constexpr int kDetailTrips = 30;   // trips whose entries are kept one by one
  static constexpr int kMaxPoints = 200;    // chart points kept (the oldest go first)

  bool begun = false;
  int openingCash = 0;    // the cash when the book began
  int carried = 0;        // the folded entries of older trips, summed
  int creditBalance = 0;  // credits taken minus paid back since the book began
  std::vector<LedgerEntry> entries;
  std::vector<LedgerPoint> points;

  bool operator==(const Ledger&) const = default;
  bool empty() const { return !begun && entries.empty() && points.empty(); }

  // Books one movement; `cashBefore` begins the book when it has not begun.
  void Record(int trip, LedgerKind kind, std::string label, int amount, int cashBefore);
  // Begins the book at `cash` unless it has begun.
  void Begin(int cash);
  // The chart's point after a settled trip.
  void AddPoint(int trip, int money);
  // carried plus every entry: the cash change since the book began.
  std::int64_t Sum() const;
  // The distinct trips with entries, oldest first.
  std::vector<int> Trips() const;

  template <class V> void VisitFields(V&& v) {
    v("begun", begun);
    v("openingCash", openingCash);
    v("carried", carried);
    v("creditBalance", creditBalance);
    v("entries", entries);
    v("points", points);
  }

 private:
  void Fold();  // keeps kDetailTrips trips in detail
};

}  // namespace game
