// LocalGameServices: the game services of the desktop. A local player profile that is signed in
// unless the player signs out; the saved-game slot as a file in a folder the player chooses (a
// folder a file-syncing client keeps in step between machines works), with its metadata beside
// it; achievements with their unlock date and a leaderboard of the local profiles' best scores,
// kept in the data folder; its own achievements and leaderboard screens and an unlock toast.
//
// Slot files in the cloud folder: <slot> (the bytes as they are), <slot>.meta.json (play time,
// device, time stamp, size and hash of the bytes). Copies a sync client made of either on a
// conflict are resolved at the next open; the copies that lose go to conflicts/. A slot file
// that no metadata describes is set aside as <slot>.bad and the read fails.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/services/GameServices.h"

namespace game {

class LocalGameServices : public GameServices {
 public:
  struct Options {
    std::filesystem::path cloudFolder;    // the slots
    std::filesystem::path profileFolder;  // profile, achievements, leaderboard
    std::string profileName;              // empty: the one stored, else the login name
    std::string deviceName;               // empty: the host name
  };
  explicit LocalGameServices(Options options);

  // The stored setting of the slot folder (empty: the default below).
  static constexpr const char* kCloudFolderKey = "Cloud folder";
  static std::filesystem::path DefaultCloudFolder();    // <data folder>/cloud
  static std::filesystem::path DefaultProfileFolder();  // <data folder>/services
  // The folder of the stored setting, else the default.
  static std::filesystem::path ChosenCloudFolder();

  const std::filesystem::path& cloudFolder() const { return options_.cloudFolder; }
  const std::string& profileName() const { return options_.profileName; }

  struct AchievementState {
    std::string id;
    double percent = 0;
    std::string unlockedAt;  // ISO 8601 UTC; empty while locked
  };
  std::vector<AchievementState> AchievementStates() const;  // the seven, in the table's order
  struct LeaderboardRow {
    std::string profile;
    long long best = 0;
    bool me = false;
  };
  std::vector<LeaderboardRow> Leaderboard(const std::string& leaderboardId) const;  // best first

  // Called when an achievement unlocks (shows the toast unless a test replaces it).
  std::function<void(const std::string& achievementId)> onUnlocked;
  // Whether the show calls open the in-game screens (tests of the files alone switch it off).
  bool showScreens = true;

  void Activate(bool enableSavedGames, bool debugLog) override;
  void Authenticate(bool interactive, SignInAnswer answer) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void SignOut() override;
  void OpenWithAutomaticConflictResolution(const std::string& slot, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenAnswer answer) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadAnswer answer) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                    OpenAnswer answer) override;
  void ReportScore(long long score, const std::string& leaderboardId, ReportAnswer answer) override;
  void ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

 private:
  struct OpenSlot {
    double basePlayTime = 0;
    std::chrono::steady_clock::time_point since;
    std::string hash;  // of the bytes now in the slot
    bool corrupt = false;
  };
  SavedGameRequestStatus Resolve(const std::string& slot, ConflictResolutionStrategy strategy, SavedGameMetadata* meta);
  void SaveProfile() const;
  bool WriteJson(const std::string& file, const std::string& text) const;

  Options options_;
  bool signedIn_ = true;
  bool debugLog_ = false;
  std::map<std::string, OpenSlot> open_;
};

}  // namespace game
