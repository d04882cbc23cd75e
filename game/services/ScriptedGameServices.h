// ScriptedGameServices: the game services as a test wants them. Each kind of request takes its
// answer (status or success, and the delay in frames) from a queue the test fills; an empty
// queue answers with the default. The slot is kept in memory, and every call is recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/services/GameServices.h"

namespace game {

class ScriptedGameServices : public GameServices {
 public:
  enum class Request { SignIn, Open, Read, Commit, Score, Progress };
  struct Answer {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;  // SignIn, Score, Progress: Success or not
    int frames = 1;
  };

  bool signedIn = false;         // IsAuthenticated(); a successful sign-in sets it
  std::vector<uint8_t> slot;     // the slot's bytes: read returns them, a successful commit replaces them
  int defaultFrames = 1;
  std::vector<std::string> calls;  // "Authenticate", "Open game_save_data", "Read", "Commit abc", …

  // Queues the answer of the next request of `kind`.
  void Script(Request kind, SavedGameRequestStatus status, int frames = 1);
  void Script(Request kind, bool success, int frames = 1);
  // How many calls begin with `prefix`.
  int Count(const std::string& prefix) const;

  void Activate(bool enableSavedGames, bool debugLog) override;
  void Authenticate(bool interactive, SignInAnswer answer) override;
  bool IsAuthenticated() const override { return signedIn; }
  void SignOut() override { signedIn = false; }
  void OpenWithAutomaticConflictResolution(const std::string& slot, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenAnswer answer) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadAnswer answer) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                    OpenAnswer answer) override;
  void ReportScore(long long score, const std::string& leaderboardId, ReportAnswer answer) override;
  void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) override;
  void ShowLeaderboardUI() override { calls.push_back("ShowLeaderboard"); }
  void ShowAchievementsUI() override { calls.push_back("ShowAchievements"); }

  // What was asked with the last open (the manager must ask for these two).
  DataSource lastSource = DataSource::ReadNetworkOnly;
  ConflictResolutionStrategy lastStrategy = ConflictResolutionStrategy::UseMostRecentlySaved;
  bool lastUpdateWasEmpty = false;

 private:
  Answer Next(Request kind);
  std::deque<std::pair<Request, Answer>> script_;
};

}  // namespace game
