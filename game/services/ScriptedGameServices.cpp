// ScriptedGameServices: answers from the test's queue, later frames only.
#include "game/services/ScriptedGameServices.h"

#include <algorithm>

namespace game {

// Answers service requests from a scripted queue instead of a real backend. Each request adds a
// line to calls, takes its answer from script_ through Next straight away, and passes the caller's
// callback to Post with that answer's frame count. The outcome is therefore fixed when the request
// is made, and an answer must be queued before the request it is meant for. A successful sign-in
// or commit changes signedIn or slot only when the posted callback runs.
void ScriptedGameServices::Script(Request kind, SavedGameRequestStatus status, int frames) {
  script_.push_back({kind, {status, frames}});
}

void ScriptedGameServices::Script(Request kind, bool success, int frames) {
  Script(kind, success ? SavedGameRequestStatus::Success : SavedGameRequestStatus::InternalError, frames);
}

int ScriptedGameServices::Count(const std::string& prefix) const {
  // rfind with position 0 can match only at the very start, so this is a prefix test: "Open"
  // counts "Open game_save_data", and an empty prefix counts every call.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// Takes the oldest queued answer of this kind and leaves other kinds in place: with Read and then
// Commit queued, a Commit request removes the second entry and Read keeps waiting.
ScriptedGameServices::Answer ScriptedGameServices::Next(Request kind) {
  auto it = std::find_if(script_.begin(), script_.end(), [&](const auto& e) { return e.first == kind; });
  if (it == script_.end()) return {SavedGameRequestStatus::Success, defaultFrames};
  Answer a = it->second;
  script_.erase(it);
  return a;
}

void ScriptedGameServices::Activate(bool enableSavedGames, bool debugLog) {
  calls.push_back(std::string("Activate") + (enableSavedGames ? " savedGames" : "") + (debugLog ? " debugLog" : ""));
}

void ScriptedGameServices::Authenticate(bool interactive, SignInAnswer answer) {
  calls.push_back(interactive ? "Authenticate interactive" : "Authenticate");
  const Answer a = Next(Request::SignIn);
  const bool ok = a.status == SavedGameRequestStatus::Success;
  Post([this, ok, answer = std::move(answer)] {
    // Set before the answer, so the callback already sees IsAuthenticated() as true. A failed
    // sign-in leaves the flag as it was.
    if (ok) signedIn = true;
    answer(ok);
  }, a.frames);
}

void ScriptedGameServices::OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                               ConflictResolutionStrategy strategy, OpenAnswer answer) {
  calls.push_back("Open " + name);
  lastSource = source;
  lastStrategy = strategy;
  const Answer a = Next(Request::Open);
  SavedGameMetadata meta;
  meta.filename = name;
  meta.isOpen = a.status == SavedGameRequestStatus::Success;
  Post([a, meta, answer = std::move(answer)] { answer(a.status, meta); }, a.frames);
}

void ScriptedGameServices::ReadBinaryData(const SavedGameMetadata&, ReadAnswer answer) {
  calls.push_back("Read");
  const Answer a = Next(Request::Read);
  // slot is read when the answer is delivered, not when the read is asked for, so a commit that
  // completes in between is visible.
  Post([this, a, answer = std::move(answer)] {
    answer(a.status, a.status == SavedGameRequestStatus::Success ? slot : std::vector<uint8_t>{});
  }, a.frames);
}

void ScriptedGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                        std::vector<uint8_t> data, OpenAnswer answer) {
  // The bytes are recorded as text here, before data is moved into the callback below.
  calls.push_back("Commit " + std::string(data.begin(), data.end()));
  lastUpdateWasEmpty = !update.setDescription && !update.setPlayedTime;
  const Answer a = Next(Request::Commit);
  Post([this, a, game, data = std::move(data), answer = std::move(answer)]() mutable {
    // The new bytes are in place before the caller is told; a failed commit keeps the old ones.
    // The lambda is mutable because a const capture could not be moved from.
    if (a.status == SavedGameRequestStatus::Success) slot = std::move(data);
    answer(a.status, game);
  }, a.frames);
}

void ScriptedGameServices::ReportScore(long long score, const std::string& leaderboardId, ReportAnswer answer) {
  calls.push_back("Score " + leaderboardId + " " + std::to_string(score));
  const Answer a = Next(Request::Score);
  Post([a, answer = std::move(answer)] { answer(a.status == SavedGameRequestStatus::Success); }, a.frames);
}

void ScriptedGameServices::ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) {
  // The cast cuts the fraction off, so 99.9 is recorded as 99.
  calls.push_back("Progress " + achievementId + " " + std::to_string(static_cast<int>(percent)));
  const Answer a = Next(Request::Progress);
  Post([a, answer = std::move(answer)] { answer(a.status == SavedGameRequestStatus::Success); }, a.frames);
}

}  // namespace game
