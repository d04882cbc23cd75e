// Ledger: booking, folding old trips into the carried balance, and the chart's points.
#include "game/state/Ledger.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
int Saturated(std::int64_t v) {
  // Clamping comes before the narrowing cast, which would otherwise change an out-of-range sum's
  // value.
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void Ledger::Begin(int cash) {
  if (begun) return;
  begun = true;
  openingCash = cash;
}

// `cashBefore` must exclude this movement, or a book beginning here would count it in both
// openingCash and the entry.
void Ledger::Record(int trip, LedgerKind kind, std::string label, int amount, int cashBefore) {
  Begin(cashBefore);
  // Amounts are signed as seen from the cash: +5000 taken and −2000 repaid leave a balance of
  // 3000.
  if (kind == LedgerKind::creditTaken || kind == LedgerKind::creditRepaid)
    creditBalance = Saturated(static_cast<std::int64_t>(creditBalance) + amount);
  entries.push_back({trip, static_cast<int>(kind), std::move(label), amount});
  Fold();
}

void Ledger::AddPoint(int trip, int money) {
  points.push_back({trip, money, creditBalance});
  // Drops the whole excess from the front, so an overlong loaded list also shrinks to the limit.
  if (points.size() > static_cast<std::size_t>(kMaxPoints))
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(points.size() - kMaxPoints));
}

std::int64_t Ledger::Sum() const {
  std::int64_t sum = carried;
  for (const LedgerEntry& e : entries) sum += e.amount;
  return sum;
}

std::vector<int> Ledger::Trips() const {
  std::vector<int> trips;
  for (const LedgerEntry& e : entries)
    if (trips.empty() || trips.back() != e.trip) trips.push_back(e.trip);
  // Entries come in booking order, so a trip's entries are together; a hand-edited save may not be.
  std::sort(trips.begin(), trips.end());
  trips.erase(std::unique(trips.begin(), trips.end()), trips.end());
  return trips;
}

void Ledger::Fold() {
  std::vector<int> trips = Trips();
  if (trips.size() <= static_cast<std::size_t>(kDetailTrips)) return;
  // Relies on ascending order: with trips 1 to 31 the index is 1, so keepFrom is 2 and only trip 1
  // folds.
  const int keepFrom = trips[trips.size() - kDetailTrips];
  std::int64_t folded = carried;
  // Must run before the erase below, while the old amounts still exist.
  for (const LedgerEntry& e : entries)
    if (e.trip < keepFrom) folded += e.amount;
  carried = Saturated(folded);
  std::erase_if(entries, [keepFrom](const LedgerEntry& e) { return e.trip < keepFrom; });
}

}  // namespace game
