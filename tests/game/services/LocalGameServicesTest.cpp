// LocalGameServices on real files: the slot through a save → quit → start, sync-conflict copies
// resolved by the longest play time with the other kept, a corrupt slot set aside as .bad, and
// achievements and leaderboard kept per profile.
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "game/services/LocalGameServices.h"
#include "tests/game/services/CloudFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Runs LocalGameServices on the fixture's temporary folders. Several service objects can share the
// same folders, so a new object sees what an earlier one left on disk, and a different cloud
// folder or device name plays a second machine.
class LocalServicesTest : public CloudTest {
 protected:
  fs::path Cloud() const { return data_.path() / "cloud"; }
  std::shared_ptr<LocalGameServices> Services(const fs::path& cloud, const std::string& profile = "ada",
                                              const std::string& device = "desk") {
    auto s = std::make_shared<LocalGameServices>(LocalGameServices::Options{cloud, data_.path() / "services", profile, device});
    s->showScreens = false;
    // Every service object made here reports into the same list, so it counts unlocks across all
    // of them.
    s->onUnlocked = [this](const std::string& id) { unlocked_.push_back(id); };
    return s;
  }
  // Writes `text` to the slot of `cloud` with the given play time, as a machine would.
  void Commit(const fs::path& cloud, const std::string& text, double playTime, const std::string& device) {
    // A service object of its own carries the device name into the slot. Only a running runtime is
    // needed, no Global or manager.
    auto s = Services(cloud, "ada", device);
    SavedGameMetadata meta;
    bool done = false;
    s->OpenWithAutomaticConflictResolution("game_save_data", DataSource::ReadCacheOrNetwork,
                                           ConflictResolutionStrategy::UseLongestPlaytime,
                                           [&](SavedGameRequestStatus st, SavedGameMetadata m) {
                                             // A failure here leaves only the callback; done then
                                             // stays false and the check at the end of Commit
                                             // fails too.
                                             ASSERT_EQ(st, SavedGameRequestStatus::Success);
                                             meta = m;
                                             SavedGameMetadataUpdate u;
                                             // The play time is what conflict resolution compares
                                             // later, so each commit sets it explicitly.
                                             u.setPlayedTime = true;
                                             u.playedTimeSeconds = playTime;
                                             // The commit is nested in the answer to the open
                                             // because it needs the metadata that the open hands
                                             // back.
                                             s->CommitUpdate(meta, u, Bytes(text), [&](SavedGameRequestStatus c, SavedGameMetadata) {
                                               EXPECT_EQ(c, SavedGameRequestStatus::Success);
                                               done = true;
                                             });
                                           });
    // No manager is there to pump the service, so the loop does it after each frame. Open and
    // commit are answered one after the other; four rounds are the limit, so a lost answer fails
    // instead of looping forever.
    for (int i = 0; i < 4 && !done; ++i) {
      runtime_->Frame(kFrame);
      s->Pump();
    }
    ASSERT_TRUE(done);
  }
  // A file that can't be read gives a marker text, so a comparison fails with a readable message.
  static std::string Read(const fs::path& f) { return vx::ReadWholeFile(f, nullptr).value_or("<none>"); }
  std::vector<std::string> unlocked_;
};

TEST_F(LocalServicesTest, ASaveComesBackThroughTheSlotAfterQuitAndStart) {
  Global* g = StartGame(Services(Cloud()));
  // Lets the requests made at the start be answered before the game's values are changed.
  Frames(6);
  g->money = 4242;
  g->trips = 9;
  g->SaveCurrentGame();
  Frames(4);
  const std::string saved = SaveGame::ToText(*g);
  EXPECT_EQ(Read(Cloud() / "game_save_data"), saved) << "the slot holds the save text as it is";
  const std::string meta = Read(Cloud() / "game_save_data.meta.json");
  EXPECT_NE(meta.find("\"device\": \"desk\""), std::string::npos) << meta;
  EXPECT_NE(meta.find("\"playTime\""), std::string::npos) << meta;
  // Only the century is compared, since the time comes from the real clock.
  EXPECT_NE(meta.find("\"time\": \"20"), std::string::npos) << meta;
  EXPECT_FALSE(fs::exists(data_.path() / "savegame.txt")) << "the two stores are never mixed";

  // Replacing the runtime destroys the old Global and manager, so g must not be used until
  // StartGame returns the new one. That one begins with starting values, so 4242 and 9 can only
  // come from the slot.
  StartRuntime();  // quit, start again
  g = StartGame(Services(Cloud()));
  Frames(8);
  EXPECT_EQ(g->money, 4242);
  EXPECT_EQ(g->trips, 9);
}

TEST_F(LocalServicesTest, SyncConflictCopiesResolveToTheLongestPlayTimeAndTheOtherIsKept) {
  struct Case {
    double mainPlayTime, copyPlayTime;
    int expectedMoney;
  };
  // One case for each winner: 500 beats 100, so the copy's 2222 is expected; 900 beats 300, so the
  // main slot's 1111 stays. A rule that prefers one side regardless of play time fails one of
  // them.
  for (const Case& c : {Case{100, 500, 2222}, Case{900, 300, 1111}}) {
    StartRuntime();
    // Both folders are emptied for each case, or the second would find the slot and the kept loser
    // of the first.
    fs::remove_all(Cloud());
    fs::remove_all(data_.path() / "other");
    const fs::path other = data_.path() / "other";
    StartGame(nullptr);  // only for the save texts
    const std::string mine = SaveText(1111), theirs = SaveText(2222);
    StartRuntime();
    Commit(Cloud(), mine, c.mainPlayTime, "desk");
    // The second machine writes to its own folder, because a commit to the same one would replace
    // the first save instead of leaving two versions.
    Commit(other, theirs, c.copyPlayTime, "laptop");
    // What a sync client leaves behind after both machines saved.
    fs::copy_file(other / "game_save_data", Cloud() / "game_save_data.sync-conflict-20240501-101010-LAPTOP");
    // The play time is stored in the metadata file, so the copy needs its own under the same
    // conflict tag to be compared.
    fs::copy_file(other / "game_save_data.meta.json",
                  Cloud() / "game_save_data.meta.sync-conflict-20240501-101010-LAPTOP.json");

    Global* g = StartGame(Services(Cloud()));
    Frames(8);
    EXPECT_EQ(g->money, c.expectedMoney) << c.mainPlayTime << " vs " << c.copyPlayTime;
    const std::string winner = c.expectedMoney == 2222 ? theirs : mine, loser = c.expectedMoney == 2222 ? mine : theirs;
    EXPECT_EQ(Read(Cloud() / "game_save_data"), winner);
    // The other version is kept out of the way of the next open.
    bool kept = false;
    // The name given to the kept file is left open; any file in the folder with exactly the
    // loser's text counts.
    for (const auto& e : fs::directory_iterator(Cloud() / "conflicts")) kept = kept || Read(e.path()) == loser;
    EXPECT_TRUE(kept) << "the losing copy is kept in conflicts/";
    EXPECT_FALSE(fs::exists(Cloud() / "game_save_data.sync-conflict-20240501-101010-LAPTOP"));
    // The next start finds no conflict and the same game.
    StartRuntime();
    g = StartGame(Services(Cloud()));
    Frames(8);
    EXPECT_EQ(g->money, c.expectedMoney);
  }
}

TEST_F(LocalServicesTest, ACorruptSlotLeavesTheStateAndIsKeptAsBad) {
  Commit(Cloud(), "{\"money\":5}", 10, "desk");
  // Overwrites only the slot's text after a proper commit, so its metadata is still there while
  // the JSON is cut off.
  std::ofstream(Cloud() / "game_save_data", std::ios::trunc) << "{\"money\":5, garbage";
  Global* g = StartGame(Services(Cloud()));
  Frames(8);
  // 30000 is the starting cash; the 5 that can still be read in the broken text must not be taken
  // over.
  EXPECT_EQ(g->money, 30000) << "the state stays as it was";
  EXPECT_EQ(Read(Cloud() / "game_save_data.bad"), "{\"money\":5, garbage");
  EXPECT_FALSE(fs::exists(Cloud() / "game_save_data"));
  // A failed load must still come to an end, and the save below shows that the slot can be used
  // again.
  EXPECT_FALSE(manager_->isProcessing());
  g->money = 31000;
  g->SaveCurrentGame();  // the game saves on into a fresh slot
  Frames(4);
  EXPECT_EQ(Read(Cloud() / "game_save_data"), SaveGame::ToText(*g));
  EXPECT_TRUE(fs::exists(Cloud() / "game_save_data.bad"));
}

TEST_F(LocalServicesTest, AchievementsKeepTheirUnlockDateAndTheLeaderboardTheBestOfEachProfile) {
  auto ada = Services(Cloud(), "ada");
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };
  ada->ReportProgress(GPGSIds::achievement_minibus_driver, 100, record);
  ada->ReportProgress(GPGSIds::achievement_minibus_driver, 100, record);  // again: already unlocked
  ada->ReportProgress("no-such-achievement", 100, record);
  ada->ReportScore(12, GPGSIds::leaderboard_highscore__number_of_trips, record);
  ada->ReportScore(7, GPGSIds::leaderboard_highscore__number_of_trips, record);  // lower: best stays
  EXPECT_TRUE(answers.empty()) << "answers come in a later frame";
  runtime_->Frame(kFrame);
  ada->Pump();
  // In the order of the calls: the unlock, its repeat, the unknown id, then the scores 12 and 7. A
  // repeat or a lower score still counts as success although it changes nothing.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(unlocked_, (std::vector<std::string>{GPGSIds::achievement_minibus_driver})) << "one toast";

  // Bob uses the same folders as ada, which is what puts both on one leaderboard.
  auto bob = Services(Cloud(), "bob");
  bob->ReportScore(30, GPGSIds::leaderboard_highscore__number_of_trips, record);
  bob->SignOut();
  bob->ReportScore(99, GPGSIds::leaderboard_highscore__number_of_trips, record);
  runtime_->Frame(kFrame);
  bob->Pump();
  // The last answer before bob's two was true, so this false belongs to the score of 99 reported
  // after signing out.
  EXPECT_FALSE(answers.back()) << "signed out: nothing is stored";

  // A new object has nothing in memory from the reports above, so these states come from disk.
  const auto states = Services(Cloud(), "ada")->AchievementStates();
  ASSERT_EQ(states.size(), 7u);
  EXPECT_EQ(states[0].percent, 100);
  EXPECT_EQ(states[0].unlockedAt.substr(0, 2), "20");
  EXPECT_TRUE(states[1].unlockedAt.empty());
  const auto rows = Services(Cloud(), "ada")->Leaderboard(GPGSIds::leaderboard_highscore__number_of_trips);
  // Rows are sorted by best score, highest first: bob's 30 without the refused 99, then ada's 12,
  // which the later 7 did not replace. The mark for the player's own row follows the profile that
  // asks, here ada.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].profile, "bob");
  EXPECT_EQ(rows[0].best, 30);
  EXPECT_EQ(rows[1].profile, "ada");
  EXPECT_EQ(rows[1].best, 12);
  EXPECT_TRUE(rows[1].me);
  // A signed-out profile stays signed out for the game's own attempts, until the player signs in.
  auto again = Services(Cloud(), "bob");
  EXPECT_FALSE(again->IsAuthenticated());
}

}  // namespace
}  // namespace game::test
