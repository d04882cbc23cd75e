// PlayCloudDataManager: the order of the calls and what each answer does. Every answer captures
// a checked handle of the manager, so an answer after the manager is gone does nothing.
#include "game/services/PlayCloudDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/GPGSIds.h"
#include "game/state/Global.h"

namespace game {

// Connects the Global state to a GameServices object whose answers come back through callbacks.
// Awake claims the instance and fills the Global::cloud hooks, then Start activates the services
// and signs in, and a successful sign-in asks Global for a load unless one is already deferred.
// Loads and saves both open the slot first, then read or commit inside the answer to that open.
// They share isProcessing_, which marks the slot busy, and loadedData_, which holds the last text
// loaded or handed over for saving. LateUpdate pumps the services, and Update starts a load that
// had to wait.
vx::Ref<PlayCloudDataManager> PlayCloudDataManager::instance;

namespace {

// Marks a scene the manager has already seen, so a new scene is told apart from the last one
// even when it reuses its memory.
struct SeenByCloudManager : vx::SceneModule {};

// True once per scene: the first time it is asked while that scene is active.
bool NewScene() {
  // Asking has a side effect: the marker is added to the scene, so a second call for the same
  // scene returns false.
  vx::Scene& scene = vx::SceneManager::GetActiveScene();
  if (scene.FindModule<SeenByCloudManager>()) return false;
  scene.Module<SeenByCloudManager>();
  return true;
}

// The hooks of Global call whichever manager is live.
void ConnectGlobal() {
  // These lambdas capture nothing and look the manager up on each call, so they hold no pointer
  // that could outlive it.
  Global::cloud.saveToCloud = [](const std::string& text) {
    if (PlayCloudDataManager* m = PlayCloudDataManager::instance.Get()) m->SaveToCloud(text);
  };
  Global::cloud.loadFromCloud = [](std::function<void(const std::string&)> afterLoad) {
    PlayCloudDataManager* m = PlayCloudDataManager::instance.Get();
    // With no live manager, afterLoad is not called at all.
    if (!m) return;
    // No text (an empty slot, nothing saved in this run): the state stays, and that is no error.
    m->LoadFromCloud([afterLoad = std::move(afterLoad)](const std::string& text) {
      if (text.empty()) vx::Log::Info("No cloud save text to load; the game goes on as it is.");
      else afterLoad(text);
    });
  };
  Global::cloud.isSignedIn = [] {
    const PlayCloudDataManager* m = PlayCloudDataManager::instance.Get();
    return m && m->isAuthenticated();
  };
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------

std::shared_ptr<GameServices>& PlayCloudDataManager::DefaultServices() {
  // A function-local static is built on first use, so UseServices works before any manager exists
  // and does not depend on the order in which static objects are initialised.
  static std::shared_ptr<GameServices> services;
  return services;
}

// Only managers whose Awake runs later pick this up; one already set up keeps its own shared
// pointer to the earlier services.
void PlayCloudDataManager::UseServices(std::shared_ptr<GameServices> services) {
  DefaultServices() = std::move(services);
}

void PlayCloudDataManager::Awake() {
  if (PlayCloudDataManager* live = instance.Get(); live && live != this) {
    // Start, Update, LateUpdate and OnDestroy test this flag, so a duplicate neither signs in,
    // pumps the services nor touches the hooks, whichever of them still run on it.
    removed_ = true;
    vx::Destroy(gameObject());
    return;
  }
  instance = this;
  vx::DontDestroyOnLoad(gameObject());
  if (!services_) services_ = DefaultServices();
  ConnectGlobal();
}

void PlayCloudDataManager::OnDestroy() {
  // A duplicate being removed must not clear the instance and hooks that belong to the live
  // manager.
  if (removed_ || instance.Get() != this) return;
  instance = nullptr;
  Global::cloud = {};
}

void PlayCloudDataManager::Start() {
  if (removed_) return;
  if (vx::GameObject* s = skip.Get()) s->SetActive(false);
  if (services_) services_->Activate(/*enableSavedGames=*/true, /*debugLog=*/true);
  // Marks the starting scene as seen; otherwise the first Update would take it for a scene change.
  NewScene();
  Login();
}

void PlayCloudDataManager::Update() {
  if (removed_) return;
  // NewScene() has to stand first, because it also marks the scene. With the operands swapped, a
  // scene entered while nothing was deferred would stay unmarked and would count as new as soon as
  // a load was deferred.
  if (NewScene() && loadDeferred_) deferredDue_ = true;
  // The deferred load runs once nothing is under way and the waiting routine (if any) has
  // delivered what the commit released.
  if (loadDeferred_ && deferredDue_ && !isProcessing_ && !routineWaiting_ && isAuthenticated()) {
    // Both flags are cleared before the load starts, so if that load is deferred again its new
    // mark is not wiped out.
    loadDeferred_ = deferredDue_ = false;
    vx::Log::Info("Running the deferred load of the cloud save.");
    StartLoadFromCloud();
  }
}

void PlayCloudDataManager::LateUpdate() {
  if (!removed_ && services_) services_->Pump();
}

// ---- sign-in -------------------------------------------------------------------------------------

bool PlayCloudDataManager::isAuthenticated() const { return services_ && services_->IsAuthenticated(); }

void PlayCloudDataManager::Login() {
  if (!services_) {
    // Having no services is handled as a failed sign-in, answered at once within this call.
    OnSignIn(false);
    return;
  }
  vx::Ref<PlayCloudDataManager> self = this;
  services_->Authenticate(false, [self](bool success) {
    if (PlayCloudDataManager* m = self.Get()) m->OnSignIn(success);
  });
}

void PlayCloudDataManager::OnSignIn(bool success) {
  if (success) {
    // A load turned into this sign-in while the player was signed in: loading again now would
    // find the operation still under way and sign in again, without end.
    if (loadDeferred_) vx::Log::Info("Signed in; the cloud load waits until the slot is free.");
    else StartLoadFromCloud();
    if (vx::GameObject* s = skip.Get()) s->SetActive(true);
    return;
  }
  vx::Log::Info("Fail Login");
  if (Global::developmentEnvironment) {
    if (Global* g = Global::inst.Get()) g->StartGameFromLocalStorage();
    if (vx::GameObject* s = skip.Get()) s->SetActive(true);
  }
}

// ---- slot load and save --------------------------------------------------------------------------

void PlayCloudDataManager::StartLoadFromCloud() {
  // With the local save file in charge the slot is not read: the two are never mixed.
  if (Global::developmentEnvironment) return;
  if (Global* g = Global::inst.Get()) g->InitCloudLoad();
}

// Callers must have checked isAuthenticated() first, which also proves that services_ is not null.
void PlayCloudDataManager::OpenSlot(std::function<void(SavedGameRequestStatus, SavedGameMetadata)> then) {
  services_->OpenWithAutomaticConflictResolution(m_saveFileName, DataSource::ReadCacheOrNetwork,
                                                 ConflictResolutionStrategy::UseLongestPlaytime, std::move(then));
}

void PlayCloudDataManager::LoadFromCloud(std::function<void(const std::string&)> afterLoadAction) {
  if (!isAuthenticated() || isProcessing_) {
    if (isAuthenticated()) loadDeferred_ = true;  // signed in but busy: see OnSignIn
    Login();
    return;
  }
  // Set before the request, so that a load arriving meanwhile is deferred and the routine started
  // below finds the flag up and waits.
  isProcessing_ = true;
  vx::Log::Info("Loading game progress from the cloud.");
  vx::Ref<PlayCloudDataManager> self = this;
  OpenSlot([self](SavedGameRequestStatus status, SavedGameMetadata game) {
    PlayCloudDataManager* m = self.Get();
    if (!m) return;
    if (status != SavedGameRequestStatus::Success) {
      vx::Log::Warning("Error opening Saved Game", StatusName(status));
      return;  // isProcessing stays set
    }
    m->services_->ReadBinaryData(game, [self](SavedGameRequestStatus readStatus, std::vector<uint8_t> data) {
      PlayCloudDataManager* m = self.Get();
      if (!m) return;
      if (readStatus == SavedGameRequestStatus::Success) m->ProcessCloudData(data);
      else vx::Log::Warning("Error reading Saved Game", StatusName(readStatus));
      // Cleared only after ProcessCloudData, and after a failed read too: LoadRoutine takes
      // loadedData_ as soon as it sees the flag down, so the text must be in place by then.
      m->isProcessing_ = false;
    });
  });
  StartSequence(LoadRoutine(std::move(afterLoadAction)));
}

// The callback is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the first co_await.
vx::Sequence PlayCloudDataManager::LoadRoutine(std::function<void(const std::string&)> afterLoadAction) {
  // Keeps Update from starting a deferred load between the moment the slot is released and the
  // moment this routine resumes and delivers its text.
  routineWaiting_ = true;
  while (isProcessing_) co_await vx::NextFrame();
  routineWaiting_ = false;
  afterLoadAction(loadedData_);
}

void PlayCloudDataManager::ProcessCloudData(const std::vector<uint8_t>& cloudData) {
  // An empty slot starts a new game and leaves loadedData_ as it was.
  if (cloudData.empty()) {
    if (Global* g = Global::inst.Get()) g->StartNewGame();
    return;
  }
  loadedData_ = BytesToString(cloudData);
}

void PlayCloudDataManager::SaveToCloud(const std::string& dataToSave) {
  if (!isAuthenticated()) {
    Login();
    return;
  }
  loadedData_ = dataToSave;
  isProcessing_ = true;
  vx::Ref<PlayCloudDataManager> self = this;
  OpenSlot([self](SavedGameRequestStatus status, SavedGameMetadata game) {
    PlayCloudDataManager* m = self.Get();
    if (!m) return;
    if (status != SavedGameRequestStatus::Success) {
      vx::Log::Warning("Error opening Saved Game", StatusName(status));
      return;  // isProcessing stays set
    }
    // The text is read from loadedData_ when the open answers, not when the save was requested, so
    // a newer text stored in between is the one written.
    m->services_->CommitUpdate(game, SavedGameMetadataUpdate{}, StringToBytes(m->loadedData_),
                               [self](SavedGameRequestStatus commitStatus, SavedGameMetadata) {
                                 PlayCloudDataManager* m = self.Get();
                                 if (!m) return;
                                 if (commitStatus != SavedGameRequestStatus::Success)
                                   vx::Log::Warning("Error Saving", StatusName(commitStatus));
                                 m->isProcessing_ = false;
                                 // Set whether or not the commit succeeded, since either way the
                                 // slot is free. The test keeps a stale mark from making a later
                                 // deferral due at once.
                                 if (m->loadDeferred_) m->deferredDue_ = true;
                               });
  });
}

// Copies byte for byte without a terminator, so "abc" gives 3 bytes and BytesToString restores the
// same length, embedded zeros included.
std::vector<uint8_t> PlayCloudDataManager::StringToBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string PlayCloudDataManager::BytesToString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// ---- leaderboard and achievements ----------------------------------------------------------------

void PlayCloudDataManager::SetPlayGamesService() {
  // When signed out, this call only starts a sign-in and reports nothing; it has to be called
  // again afterwards.
  if (isAuthenticated()) {
    SetLeaderboard();
    SetAchievment();
  } else {
    Login();
  }
}

void PlayCloudDataManager::SetLeaderboard() {
  const Global* g = Global::inst.Get();
  if (!g || !isAuthenticated()) return;
  services_->ReportScore(g->trips, GPGSIds::leaderboard_highscore__number_of_trips,
                         [](bool success) { vx::Log::Info("Leaderboard update: ", success ? "True" : "False"); });
}

void PlayCloudDataManager::SetAchievment() {
  const Global* g = Global::inst.Get();
  if (!g) return;
  const int t = g->trips;
  const int p = g->GetVisitedPlanetsCount();
  const int m = g->money;
  const int c = g->GetCreditCosts();
  const float s = g->satisfaction;
  if (!isAuthenticated()) return;
  // Capturing this is enough here because report is used only within this call; the answer, which
  // may come later, captures nothing.
  auto report = [this](const std::string& id) {
    services_->ReportProgress(id, 100.0,
                              [](bool success) { vx::Log::Info("Achievment update: ", success ? "True" : "False"); });
  };
  // The tests are independent, so one call can report several achievements. With t = 30, s = 90, p
  // = 20 and c above 0 it reports the minibus, public, school and tourist ones.
  if (t >= 10) report(GPGSIds::achievement_minibus_driver);
  if (p >= 20) report(GPGSIds::achievement_public_bus_driver);
  if (t >= 20) {
    report(GPGSIds::achievement_school_bus_driver);
    if (t >= 30 && s >= 90) report(GPGSIds::achievement_tourist_bus_driver);
  }
  if (m >= 250000 && c == 0) report(GPGSIds::achievement_professional_bus_driver);
  if (p >= 30 && t >= 50 && m >= 350000 && c == 0) report(GPGSIds::achievement_best_living_bus_driver);
  // These limits include those of the six tests above, so whenever this one is reported the others
  // are reported in the same call.
  if (t >= 100 && c == 0 && m >= 500000 && p >= 36 && s >= 90) report(GPGSIds::achievement_best_bus_driver_ever);
}

void PlayCloudDataManager::ShowLeaderboard() {
  if (isAuthenticated()) services_->ShowLeaderboardUI();
}

void PlayCloudDataManager::ShowAchievment() {
  if (isAuthenticated()) services_->ShowAchievementsUI();
}

// ---- options -------------------------------------------------------------------------------------

void PlayCloudDataManager::SignInFromOptions() {
  if (!services_) return;
  vx::Ref<PlayCloudDataManager> self = this;
  services_->Authenticate(true, [self](bool success) {
    if (PlayCloudDataManager* m = self.Get()) m->OnSignIn(success);
  });
}

void PlayCloudDataManager::SignOut() {
  if (services_) services_->SignOut();
}

// Only the exact text "yes" counts as on; a missing or different value reads as off.
bool PlayCloudDataManager::CloudSavesChosen() { return vx::PlayerPrefs::GetString(kCloudSavesKey, "no") == "yes"; }

void PlayCloudDataManager::SetCloudSaves(bool on) { vx::PlayerPrefs::SetString(kCloudSavesKey, on ? "yes" : "no"); }

}  // namespace game
