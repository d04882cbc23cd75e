// GameServices: what the game asks of the platform's game services — sign-in, saved-game slots,
// a leaderboard and achievements, and their own screens. Every answer arrives on the main
// thread in a later frame (Pump, called once a frame by the cloud manager), never inside the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// Request statuses of the saved-game calls, valued as the platform's.
enum class SavedGameRequestStatus {
  Success = 1,
  TimeoutError = -1,
  InternalError = -2,
  AuthenticationError = -3,
  BadInputError = -4,
};
// "Success", "TimeoutError", … as logged after the warnings.
const char* StatusName(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string filename;          // the slot's name
  bool isOpen = false;
  double totalTimePlayedSeconds = 0;
  std::string deviceName;
  std::string lastModified;      // ISO 8601, UTC
  std::string description;
};

// Changes made with a commit; an empty update changes nothing.
struct SavedGameMetadataUpdate {
  bool setDescription = false;
  std::string description;
  bool setPlayedTime = false;
  double playedTimeSeconds = 0;
};

class GameServices {
 public:
  using SignInAnswer = std::function<void(bool success)>;
  using OpenAnswer = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
  using ReadAnswer = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;
  using ReportAnswer = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  // Set-up with saved games enabled and the services' own debug log switched on.
  virtual void Activate(bool enableSavedGames, bool debugLog) = 0;
  // Signs the local player in. `interactive` is false for the game's own silent attempts.
  virtual void Authenticate(bool interactive, SignInAnswer answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;

  virtual void OpenWithAutomaticConflictResolution(const std::string& slot, DataSource source,
                                                   ConflictResolutionStrategy strategy, OpenAnswer answer) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadAnswer answer) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<uint8_t> data, OpenAnswer answer) = 0;

  virtual void ReportScore(long long score, const std::string& leaderboardId, ReportAnswer answer) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  // Delivers the answers that are due. Runs once a frame; answers posted during a frame are
  // due in a later one.
  void Pump();
  bool HasPendingAnswers() const { return !pending_.empty(); }

 protected:
  // Queues `answer` to run `frames` frames from now (at least 1).
  void Post(std::function<void()> answer, int frames = 1);

 private:
  struct Pending {
    uint64_t dueFrame;
    std::function<void()> run;
  };
  std::vector<Pending> pending_;
};

}  // namespace game
