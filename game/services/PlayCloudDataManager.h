// PlayCloudDataManager: the one live bridge between the game state and the game services. It
// signs the player in at start, loads the cloud slot "game_save_data" into the state after a
// successful sign-in, writes the slot whenever the game saves to the cloud, and reports the
// leaderboard score and the achievements. Answers of the services arrive in later frames.
//
// Sections: set-up · sign-in · slot load and save · leaderboard and achievements · options.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/GameServices.h"

namespace game {

class PlayCloudDataManager : public vx::Component {
 public:
  static vx::Ref<PlayCloudDataManager> instance;  // the live manager
  static constexpr const char* m_saveFileName = "game_save_data";
  // The stored setting that sends saves to the game services instead of the local file
  // ("yes"/"no", default "no"); read when the game starts.
  static constexpr const char* kCloudSavesKey = "Cloud saves";

  vx::Ref<vx::GameObject> skip;  // optional, authored: hidden at start, shown after a sign-in

  // The services every manager set up from now on talks to (the desktop's local ones, or a
  // test's double). A manager without services signs in to nothing and stays signed out.
  static void UseServices(std::shared_ptr<GameServices> services);
  GameServices* services() const { return services_.get(); }

  bool isProcessing() const { return isProcessing_; }
  const std::string& loadedData() const { return loadedData_; }

  // ---- set-up ----
  void Awake() override;    // a second manager removes its whole object
  void Start() override;    // hides skip, sets the services up, Login()
  void Update() override;     // runs a deferred load when its time has come
  void LateUpdate() override; // delivers due answers: a waiting routine sees them a frame later
  void OnDestroy() override;

  // ---- sign-in ----
  bool isAuthenticated() const;
  void Login();

  // ---- slot load and save ----
  void LoadFromCloud(std::function<void(const std::string&)> afterLoadAction);
  void SaveToCloud(const std::string& dataToSave);
  void StartLoadFromCloud();  // Global.InitCloudLoad()
  void ProcessCloudData(const std::vector<uint8_t>& cloudData);
  static std::vector<uint8_t> StringToBytes(const std::string& text);  // UTF-8 as it is
  static std::string BytesToString(const std::vector<uint8_t>& bytes);
  // A load that arrived while a slot operation was under way and the player was signed in: it
  // waits for the next save's commit or the next scene instead of signing in again at once.
  bool loadDeferred() const { return loadDeferred_; }

  // ---- leaderboard and achievements ----
  void SetPlayGamesService();
  void SetLeaderboard();
  void SetAchievment();
  void ShowLeaderboard();
  void ShowAchievment();

  // ---- options ----
  void SignInFromOptions();  // an explicit sign-in the player asked for
  void SignOut();
  static bool CloudSavesChosen();            // the stored "Cloud saves" choice
  static void SetCloudSaves(bool on);        // stores it; it takes effect at the next start

 private:
  vx::Sequence LoadRoutine(std::function<void(const std::string&)> afterLoadAction);
  void OnSignIn(bool success);
  void OpenSlot(std::function<void(SavedGameRequestStatus, SavedGameMetadata)> then);

  static std::shared_ptr<GameServices>& DefaultServices();
  std::shared_ptr<GameServices> services_;
  bool removed_ = false;
  bool isProcessing_ = false;
  std::string loadedData_;
  bool loadDeferred_ = false;
  bool deferredDue_ = false;    // a commit answered or a scene changed since the load was deferred
  bool routineWaiting_ = false;
};

}  // namespace game
