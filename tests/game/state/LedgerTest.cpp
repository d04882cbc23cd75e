// The ledger and the career record in the save: an older save without them loads and saves
// unchanged, a new one keeps them, a damaged one loses only them; the book folds old trips into
// its carried balance and always adds up to the cash.
#include <gtest/gtest.h>

#include "game/state/SaveGame.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {
namespace {

// Built from the source folder, so the test does not depend on the directory it is started from.
const std::filesystem::path kGolden = std::filesystem::path(VX_SOURCE_DIR) / "tests/game/state/golden/start_save.txt";

TEST_F(StateTest, OlderSaveWithoutLedgerLoadsAndSavesUnchanged) {
  const auto golden = vx::ReadWholeFile(kGolden, nullptr);
  ASSERT_TRUE(golden.has_value());
  std::string older = *golden;
  // The lengths 13 and 9 are those of the searched texts, so exactly the old member is swapped.
  // Should the golden file no longer contain one of them, find gives npos and replace throws, so
  // the test cannot go on with an unedited save.
  older.replace(older.find("\"money\":30000"), 13, "\"money\":4321");
  older.replace(older.find("\"trips\":0"), 9, "\"trips\":12");
  // The file must be in place before Started(), whose frame loads it.
  WriteSave(older);
  Global* g = Started();
  EXPECT_EQ(g->money, 4321);
  EXPECT_EQ(g->trips, 12);
  EXPECT_TRUE(g->ledger.empty());
  EXPECT_TRUE(g->careerStats.empty());
  g->SaveCurrentGame();
  EXPECT_EQ(ReadSave(), older) << "no new member until there is something to keep";

  // The book begins at the next movement, with the cash it found.
  g->SetMoney(-300, LedgerKind::beam);
  EXPECT_TRUE(g->ledger.begun);
  EXPECT_EQ(g->ledger.openingCash, 4321);
  // The opening cash is not part of Sum(): after the -300 the sum is -300, while the money is
  // 4021.
  EXPECT_EQ(g->ledger.Sum(), g->money - 4321);
}

TEST_F(StateTest, LedgerAndCareerRecordSurviveTheSave) {
  Global* g = Started();
  g->SetMoney(20000, LedgerKind::creditTaken, "0");
  g->SetMoney(-1500, LedgerKind::garage, "garage_repair");
  g->trips = 1;
  g->careerStats.StartTrip(3);
  // The four lines add up to 9000 - 700 - 300 - 1600 = 6400, the same figure passed to SettleTrip
  // below. The cash after it is 30000 + 20000 - 1500 + 6400 = 54900, which the point for trip 1
  // holds next to the 20000 of credit.
  g->BookSettlement({{LedgerKind::fares, "ticketRevenue", 9000}, {LedgerKind::taxes, "taxesFees", -700},
                     {LedgerKind::specialEvent, "camel", -300}, {LedgerKind::creditCosts, "creditCost", -1600}});
  g->careerStats.SettleTrip(1, 6400, true, 210, 0);
  // Copies, because BasePrefs empties the live records before they are loaded back.
  const Ledger ledger = g->ledger;
  const CareerStats stats = g->careerStats;
  EXPECT_EQ(ledger.creditBalance, 20000);
  ASSERT_EQ(ledger.points.size(), 1u);
  EXPECT_EQ(ledger.points[0], (LedgerPoint{1, 30000 + 20000 - 1500 + 6400, 20000}));
  g->SaveCurrentGame();

  g->BasePrefs();
  EXPECT_TRUE(g->ledger.empty()) << "a new game starts a new book";
  g->StartGameFromLocalStorage();
  EXPECT_EQ(g->ledger, ledger);
  EXPECT_EQ(g->careerStats, stats);
  // A trip started with route 3 is counted in the third slot, so routes are numbered from 1 here.
  EXPECT_EQ(g->careerStats.tripsPerRoute, (std::array<int, 3>{0, 0, 1}));
  EXPECT_EQ(g->ledger.Sum(), g->money - g->ledger.openingCash);
}

TEST_F(StateTest, DamagedLedgerIsDroppedButTheCompanyLoads) {
  const auto golden = vx::ReadWholeFile(kGolden, nullptr);
  ASSERT_TRUE(golden.has_value());
  std::string text = *golden;
  // Inserts before the last character, so the golden file must end in its closing brace with no
  // newline after it. The result is still valid JSON; only the shapes of the two records are
  // wrong.
  text.insert(text.size() - 1, ",\"ledger\":{\"entries\":7},\"careerStats\":[1]");
  text.replace(text.find("\"money\":30000"), 13, "\"money\":777");
  WriteSave(text);
  Global* g = Started();
  EXPECT_EQ(g->money, 777);
  EXPECT_TRUE(g->ledger.empty());
  EXPECT_TRUE(g->careerStats.empty());
}

TEST(LedgerRecord, FoldsOldTripsAndKeepsTheSum) {
  Ledger book;
  int cash = 1000;
  for (int trip = 0; trip < Ledger::kDetailTrips + 15; ++trip) {
    for (int k = 0; k < 3; ++k) {
      const int amount = (trip * 37 + k * 11) % 500 - 200;
      // Record takes the cash as it was before the movement, so the first call fixes the opening
      // cash at 1000. Adding the amount to cash earlier would shift it. The amounts run from -200
      // to 299, so gains and losses both get folded.
      book.Record(trip, LedgerKind::other, {}, amount, cash);
      cash += amount;
    }
    book.AddPoint(trip, cash);
  }
  EXPECT_EQ(book.openingCash, 1000);
  EXPECT_EQ(book.Trips().size(), static_cast<std::size_t>(Ledger::kDetailTrips));
  // Of kDetailTrips + 15 trips, numbers 0 to 14 have been folded into carried, so 15 is the oldest
  // still listed.
  EXPECT_EQ(book.Trips().front(), 15);
  EXPECT_NE(book.carried, 0);
  EXPECT_EQ(book.openingCash + book.Sum(), cash);
  // Ten points more than the limit: the oldest give way and the newest stays last.
  for (int i = 0; i < Ledger::kMaxPoints + 10; ++i) book.AddPoint(100 + i, cash);
  EXPECT_EQ(book.points.size(), static_cast<std::size_t>(Ledger::kMaxPoints));
  EXPECT_EQ(book.points.back().trip, 100 + Ledger::kMaxPoints + 9);
}

TEST_F(StateTest, CashLimitIsBookedAsItsOwnLine) {
  Global* g = Started();
  // Set directly, past the ledger, so the book opens with this amount at the next booking.
  g->money = std::numeric_limits<int>::max() - 10;
  g->BookSettlement({{LedgerKind::fares, "ticketRevenue", 100}});
  EXPECT_EQ(g->money, std::numeric_limits<int>::max());
  ASSERT_EQ(g->ledger.entries.size(), 2u);
  EXPECT_EQ(g->ledger.entries[1].kind, static_cast<int>(LedgerKind::limit));
  // Only 10 of the 100 fit under the largest int. The fare is still booked in full, and a limit
  // line of -90 brings the sum back to what the cash gained.
  EXPECT_EQ(g->ledger.entries[1].amount, -90);
  EXPECT_EQ(g->ledger.openingCash + g->ledger.Sum(), g->money);
  g->SetMoney(5, LedgerKind::garage);
  EXPECT_EQ(g->ledger.entries.back().amount, 0) << "what really moved";
}

}  // namespace
}  // namespace game::test
