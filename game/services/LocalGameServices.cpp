// LocalGameServices: files instead of a server. Every file goes through the atomic write, so a
// crash leaves either the old or the new version of each.
#include "game/services/LocalGameServices.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/AchievementToast.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/GPGSIds.h"
#include "game/services/LeaderboardScreen.h"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Plays the part of an online game service with JSON and data files in two folders: saved-game
// slots in the cloud folder, and profile, scores and achievements in the profile folder. A slot
// must be opened before it is read or committed; opening goes through Resolve, which settles on
// one version among the copies a sync client may have left. Each slot has a metadata file whose
// hash ties it to the slot's bytes. File work is done inside the call, while the answer is posted
// for a later frame. Signing out closes all slots.
constexpr const char* kMetaSuffix = ".meta.json";
constexpr const char* kProfileFile = "profile.json";
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kLeaderboardFile = "leaderboard.json";

// The result is stored in the metadata files, so a change to this function would make existing
// slots look foreign to Resolve, which sets them aside as .bad.
std::string Hash(std::string_view bytes) {  // FNV-1a 64: tells copies apart, not a safeguard
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// UTC with fixed-width fields, so comparing two of these strings also compares their times;
// Resolve relies on that.
std::string NowIso() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string HostName() {
  // Zero-filled and one byte longer than the size passed, so even a cut-off name ends in a zero.
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0 || !*buf) return "this computer";
  return buf;
}

// Gives an object in every case, so callers can use value() and [] without checking. A missing
// file is normal and stays silent; an unreadable or malformed one is logged and counts as empty,
// and the next write replaces it.
Json ReadJson(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return Json::object();
  std::string problem;
  const auto text = vx::ReadWholeFile(file, &problem);
  if (!text) {
    vx::Log::Warning("Game services: ", problem);
    return Json::object();
  }
  Json j = Json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    vx::Log::Warning("Game services: ", file.string(), " is not readable; it starts again");
    return Json::object();
  }
  return j;
}

// The slot name becomes a file name. Without dots and slashes it stays inside the cloud folder and
// cannot run into the .meta.json and .bad endings.
bool ValidSlotName(const std::string& slot) {
  // The cast is needed because isalnum is undefined for negative char values.
  return !slot.empty() && slot.size() <= 100 &&
         std::all_of(slot.begin(), slot.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// A file name not yet taken: base, base.2, base.3, …
fs::path FreeName(const fs::path& base) {
  std::error_code ec;
  if (!fs::exists(base, ec)) return base;
  for (int i = 2;; ++i) {
    fs::path p = base.string() + "." + std::to_string(i);
    if (!fs::exists(p, ec)) return p;
  }
}

bool MoveAside(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // A rename would silently replace an existing file of that name, so a free one is looked for
  // first.
  const fs::path target = FreeName(to);
  fs::rename(from, target, ec);
  if (ec) vx::Log::Error("Game services: cannot move ", from.string(), " to ", target.string(), ": ", ec.message());
  else vx::Log::Info("Game services: kept ", from.filename().string(), " as ", target.string());
  return !ec;
}

// One metadata file as read from disk. hash names the bytes it was written for, previousHash the
// bytes that commit was about to replace.
struct Meta {
  fs::path file;
  std::string hash, previousHash, device, time;
  double playTime = 0;
};

struct Copy {
  fs::path file;
  std::string bytes, hash;
  // Points into the metas vector of Resolve, which must not grow once this is set. Null means that
  // no metadata fits the bytes.
  const Meta* meta = nullptr;
};

}  // namespace

// Options that are set win over the defaults. The folders are settled first because the stored
// profile is read from one of them.
LocalGameServices::LocalGameServices(Options options) : options_(std::move(options)) {
  if (options_.cloudFolder.empty()) options_.cloudFolder = DefaultCloudFolder();
  if (options_.profileFolder.empty()) options_.profileFolder = DefaultProfileFolder();
  if (options_.deviceName.empty()) options_.deviceName = HostName();
  const Json profile = ReadJson(options_.profileFolder / kProfileFile);
  if (options_.profileName.empty()) options_.profileName = profile.value("name", "");
  // The name falls back from the options to the stored profile, then to the login name, then to
  // "Player". Scores and achievements are filed under it, so another name starts with its own
  // records.
  if (options_.profileName.empty()) {
    const char* user = std::getenv("USER");
    options_.profileName = user && *user ? user : "Player";
  }
  // A first start without a profile counts as signed in.
  signedIn_ = profile.value("signedIn", true);
  // The default reaction to an unlock; an id the catalogue does not know shows nothing.
  onUnlocked = [](const std::string& id) {
    if (const AchievementInfo* info = AchievementCatalogue::ById(id)) AchievementToast::Show(*info);
  };
}

fs::path LocalGameServices::DefaultCloudFolder() { return vx::Folders::DataFolder() / "cloud"; }
fs::path LocalGameServices::DefaultProfileFolder() { return vx::Folders::DataFolder() / "services"; }

// The constructor falls back to DefaultCloudFolder and not to this, so the stored preference
// counts only when it is passed in the options.
fs::path LocalGameServices::ChosenCloudFolder() {
  const std::string chosen = vx::PlayerPrefs::GetString(kCloudFolderKey, "");
  return chosen.empty() ? DefaultCloudFolder() : fs::path(chosen);
}

// Logs a failure itself; ReportScore and ReportProgress pass the result on as their answer.
bool LocalGameServices::WriteJson(const std::string& file, const std::string& text) const {
  std::string error;
  if (vx::WriteFileAtomic(options_.profileFolder / file, text, &error)) return true;
  vx::Log::Error("Game services: ", error);
  return false;
}

// Stores the name in use, so one first taken from the login is kept on later starts even if the
// login changes.
void LocalGameServices::SaveProfile() const {
  WriteJson(kProfileFile, Json{{"name", options_.profileName}, {"signedIn", signedIn_}}.dump(2));
}

// ---- sign-in -------------------------------------------------------------------------------------

void LocalGameServices::Activate(bool, bool debugLog) { debugLog_ = debugLog; }

void LocalGameServices::Authenticate(bool interactive, SignInAnswer answer) {
  // The game's own attempts do not undo a sign-out; only the player's sign-in does.
  if (interactive && !signedIn_) {
    signedIn_ = true;
    SaveProfile();
  }
  // Taken now, because the sign-in state may have changed by the time the answer runs.
  const bool ok = signedIn_;
  if (debugLog_) vx::Log::Debug("Game services: sign-in of ", options_.profileName, ok ? " succeeds" : " refused (signed out)");
  Post([ok, answer = std::move(answer)] { answer(ok); });
}

void LocalGameServices::SignOut() {
  signedIn_ = false;
  // After this a read or commit is refused until the slot is opened again, even once the player
  // has signed back in.
  open_.clear();
  SaveProfile();
}

// ---- saved games ---------------------------------------------------------------------------------

SavedGameRequestStatus LocalGameServices::Resolve(const std::string& slot, ConflictResolutionStrategy strategy,
                                                  SavedGameMetadata* out) {
  const fs::path folder = options_.cloudFolder;
  std::error_code ec;
  // Makes the folder on first use; one that already exists is no error.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    vx::Log::Error("Game services: the cloud folder ", folder.string(), " cannot be used: ", ec.message());
    return SavedGameRequestStatus::InternalError;
  }
  const fs::path mainFile = folder / slot;
  const fs::path mainMeta = folder / (slot + kMetaSuffix);
  std::vector<Meta> metas;
  std::vector<fs::path> dataFiles;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // A copy made by a sync client is recognised by a name that begins with the slot's. Files set
    // aside as .bad are passed over so that they do not come back as candidates, and the conflicts
    // folder is not a regular file.
    if (!entry.is_regular_file(ec) || name.rfind(slot, 0) != 0 || name.find(".bad") != std::string::npos) continue;
    // Looks for ".meta" anywhere, since a renamed copy may have text inserted before the ending,
    // as in "save.meta (2).json".
    if (name.find(".meta") != std::string::npos) {
      const Json j = ReadJson(entry.path());
      metas.push_back({entry.path(), j.value("hash", ""), j.value("previousHash", ""), j.value("device", ""),
                       j.value("time", ""), j.value("playTime", 0.0)});
    } else {
      dataFiles.push_back(entry.path());
    }
  }
  std::vector<Copy> copies;
  Copy main;
  bool haveMain = false;
  for (const fs::path& file : dataFiles) {
    std::string problem;
    auto bytes = vx::ReadWholeFile(file, &problem);
    if (!bytes) {
      vx::Log::Error("Game services: ", problem);
      // An unreadable slot file ends the open, so that a copy does not take its place merely
      // because of a read error. An unreadable copy is skipped and stays where it is.
      if (file == mainFile) return SavedGameRequestStatus::InternalError;
      continue;
    }
    Copy c{file, std::move(*bytes), {}, nullptr};
    c.hash = Hash(c.bytes);
    // The slot's own metadata first; a copy's metadata may carry any name the sync client chose.
    auto matches = [&](const Meta& m) { return m.hash == c.hash || (file == mainFile && m.previousHash == c.hash); };
    // previousHash counts for the slot file alone. If a commit wrote metadata for new bytes B over
    // old bytes A and stopped there, the file still hashes to A and is accepted through this
    // field.
    for (const Meta& m : metas)
      if (m.file == mainMeta && matches(m)) c.meta = &m;
    // Other metadata is tried only when the slot's own did not fit, and then by content, not by
    // name.
    for (const Meta& m : metas)
      if (!c.meta && m.hash == c.hash) c.meta = &m;
    if (file == mainFile) {
      main = std::move(c);
      haveMain = true;
    } else {
      copies.push_back(std::move(c));
    }
  }
  bool corrupt = false;
  // An empty slot file needs no metadata and passes as a slot without data.
  if (haveMain && !main.bytes.empty() && !main.meta) {
    // Not what this service wrote: keep it for the player, and let the game start from its state.
    vx::Log::Error("Game services: the slot file ", mainFile.string(), " does not match its metadata; kept as .bad");
    MoveAside(mainFile, folder / (slot + ".bad"));
    if (fs::exists(mainMeta, ec)) MoveAside(mainMeta, folder / (slot + std::string(kMetaSuffix) + ".bad"));
    // The slot now counts as absent, so a copy can still win below.
    haveMain = false;
    corrupt = true;
  }
  if (!copies.empty()) {
    std::vector<Copy*> all;
    // Comes first because max_element keeps the first of equals: on a complete tie the slot's own
    // file stays.
    if (haveMain) all.push_back(&main);
    for (Copy& c : copies) all.push_back(&c);
    auto playTime = [](const Copy* c) { return c->meta ? c->meta->playTime : 0.0; };
    auto time = [](const Copy* c) { return c->meta ? c->meta->time : std::string(); };
    // With UseLongestPlaytime a copy of 300 s beats a slot of 120 s, and equal times are decided
    // by the later date. The other strategy looks at the date alone. A copy without metadata
    // counts as 0 s with no date and so loses to one that has them.
    Copy* winner = *std::max_element(all.begin(), all.end(), [&](const Copy* a, const Copy* b) {
      if (strategy == ConflictResolutionStrategy::UseLongestPlaytime && playTime(a) != playTime(b))
        return playTime(a) < playTime(b);
      return time(a) < time(b);
    });
    const fs::path kept = folder / "conflicts";
    if (winner != &main) {
      vx::Log::Info("Game services: ", winner->file.filename().string(), " (play time ", playTime(winner),
                    " s) wins over the slot (play time ", haveMain ? playTime(&main) : 0.0, " s)");
      std::string error;
      // previousHash is empty because the old slot file has been moved away and leaves no bytes to
      // name.
      const Json meta{{"slot", slot}, {"playTime", playTime(winner)}, {"device", winner->meta ? winner->meta->device : ""},
                      {"time", time(winner)}, {"size", winner->bytes.size()}, {"hash", winner->hash}, {"previousHash", ""}};
      if (haveMain) {
        MoveAside(mainFile, kept / mainFile.filename());
        if (fs::exists(mainMeta, ec)) MoveAside(mainMeta, kept / mainMeta.filename());
      }
      // The copies are moved only further down, so if either write fails the winner's own file is
      // still there for the next open.
      if (!vx::WriteFileAtomic(mainMeta, meta.dump(2), &error) || !vx::WriteFileAtomic(mainFile, winner->bytes, &error)) {
        vx::Log::Error("Game services: ", error);
        return SavedGameRequestStatus::InternalError;
      }
      main = *winner;
      haveMain = true;
    }
    // Every copy is kept, out of the way of the next open.
    for (Copy& c : copies) {
      MoveAside(c.file, kept / c.file.filename());
      // The slot's own metadata may have matched a copy as well and must stay with the slot. Two
      // copies can share one metadata file, which the first of them has then already moved.
      if (c.meta && c.meta->file != mainMeta && fs::exists(c.meta->file, ec))
        MoveAside(c.meta->file, kept / c.meta->file.filename());
    }
  }
  // Read again from disk, since the steps above may have replaced it or moved it away.
  const Json meta = ReadJson(mainMeta);
  OpenSlot& open = open_[slot];
  // CommitUpdate adds the time since this moment to the base. The hash kept below becomes
  // previousHash in the next commit.
  open.basePlayTime = haveMain ? meta.value("playTime", 0.0) : 0.0;
  open.since = std::chrono::steady_clock::now();
  open.hash = haveMain ? Hash(main.bytes) : "";
  open.corrupt = corrupt;
  out->filename = slot;
  out->isOpen = true;
  out->totalTimePlayedSeconds = open.basePlayTime;
  out->deviceName = meta.value("device", "");
  out->lastModified = meta.value("time", "");
  return SavedGameRequestStatus::Success;
}

void LocalGameServices::OpenWithAutomaticConflictResolution(const std::string& slot, DataSource,
                                                            ConflictResolutionStrategy strategy, OpenAnswer answer) {
  SavedGameMetadata meta;
  meta.filename = slot;
  SavedGameRequestStatus status = SavedGameRequestStatus::AuthenticationError;
  // Sign-in is checked first, then the name; Resolve touches the disk only after both have passed.
  if (!signedIn_) status = SavedGameRequestStatus::AuthenticationError;
  else if (!ValidSlotName(slot)) status = SavedGameRequestStatus::BadInputError;
  else status = Resolve(slot, strategy, &meta);
  Post([status, meta, answer = std::move(answer)] { answer(status, meta); });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadAnswer answer) {
  auto it = open_.find(game.filename);
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  std::vector<uint8_t> data;
  if (!signedIn_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (it == open_.end()) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (it->second.corrupt) {
    // Reported once: the first read after the open fails with InternalError, and the next one
    // reads whatever the slot then holds.
    it->second.corrupt = false;
    status = SavedGameRequestStatus::InternalError;
  } else {
    const fs::path file = options_.cloudFolder / game.filename;
    std::error_code ec;
    // A slot without a file is new, not broken: the answer is Success with no data.
    if (fs::exists(file, ec)) {
      std::string problem;
      auto bytes = vx::ReadWholeFile(file, &problem);
      if (!bytes) {
        vx::Log::Error("Game services: ", problem);
        status = SavedGameRequestStatus::InternalError;
      } else {
        data.assign(bytes->begin(), bytes->end());
      }
    }
  }
  // mutable lets the bytes be moved into the answer instead of being copied once more.
  Post([status, data = std::move(data), answer = std::move(answer)]() mutable { answer(status, std::move(data)); });
}

// The slot stays open after a commit, so further commits need no new open. The answer carries the
// caller's metadata with play time, device and date brought up to date.
void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                     std::vector<uint8_t> data, OpenAnswer answer) {
  SavedGameMetadata meta = game;
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  auto it = open_.find(game.filename);
  if (!signedIn_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (it == open_.end() || !ValidSlotName(game.filename)) {
    status = SavedGameRequestStatus::BadInputError;
  } else {
    OpenSlot& open = it->second;
    const auto now = std::chrono::steady_clock::now();
    // A time set by the caller wins. Otherwise the session is added: opened at 600 s and committed
    // 90 s later gives 690 s. The steady clock keeps changes of the system time out of it.
    const double playTime = update.setPlayedTime
                                ? update.playedTimeSeconds
                                : open.basePlayTime + std::chrono::duration<double>(now - open.since).count();
    const std::string bytes(data.begin(), data.end());
    const std::string hash = Hash(bytes);
    meta.totalTimePlayedSeconds = playTime;
    meta.deviceName = options_.deviceName;
    meta.lastModified = NowIso();
    if (update.setDescription) meta.description = update.description;
    // The metadata names the old bytes too, so a stop between the two writes leaves a pair.
    const Json j{{"slot", game.filename}, {"playTime", playTime}, {"device", meta.deviceName},
                 {"time", meta.lastModified}, {"size", bytes.size()}, {"hash", hash},
                 {"previousHash", open.hash}, {"description", meta.description}};
    std::string error;
    const fs::path file = options_.cloudFolder / game.filename;
    // If the metadata cannot be written, the data file is not touched at all.
    if (!vx::WriteFileAtomic(file.string() + kMetaSuffix, j.dump(2), &error) || !vx::WriteFileAtomic(file, bytes, &error)) {
      vx::Log::Error("Game services: ", error);
      status = SavedGameRequestStatus::InternalError;
    } else {
      // Moved forward only after both writes, so a retry after a failure still names the old bytes
      // in previousHash. Resetting since keeps the next commit from adding the same seconds twice.
      open.basePlayTime = playTime;
      open.since = now;
      open.hash = hash;
    }
  }
  Post([status, meta, answer = std::move(answer)] { answer(status, meta); });
}

// ---- achievements and leaderboard ----------------------------------------------------------------

void LocalGameServices::ReportScore(long long score, const std::string& leaderboardId, ReportAnswer answer) {
  // The id is empty until GPGSIds is loaded; without the test for that, an empty request would
  // match it.
  bool ok = signedIn_ && !leaderboardId.empty() && leaderboardId == GPGSIds::leaderboard_highscore__number_of_trips;
  if (ok) {
    Json board = ReadJson(options_.profileFolder / kLeaderboardFile);
    Json& scores = board[leaderboardId];
    if (!scores.is_object()) scores = Json::object();
    // With the lowest possible number as the default, a first score of 0 is recorded too.
    const long long best = scores.value(options_.profileName, std::numeric_limits<long long>::min());
    // With a best of 40, a report of 35 writes nothing and still answers true; 41 is written.
    if (score > best) {
      scores[options_.profileName] = score;
      ok = WriteJson(kLeaderboardFile, board.dump(2));
    }
  }
  Post([ok, answer = std::move(answer)] { answer(ok); });
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent, ReportAnswer answer) {
  // An id outside the catalogue is refused, so none is filed that the screen could not show.
  bool ok = signedIn_ && AchievementCatalogue::ById(achievementId) != nullptr;
  bool unlocked = false;
  if (ok) {
    Json all = ReadJson(options_.profileFolder / kAchievementsFile);
    Json& mine = all[options_.profileName];
    if (!mine.is_object()) mine = Json::object();
    Json& entry = mine[achievementId];
    if (!entry.is_object()) entry = Json{{"percent", 0.0}, {"unlocked", ""}};
    const double before = entry.value("percent", 0.0);
    // Progress only rises: after 60, a report of 40 changes nothing and still answers true.
    if (percent > before) {
      entry["percent"] = std::min(percent, 100.0);
      // The date is set once, at the first report of 100 or more, and this is also what triggers
      // the notice.
      if (percent >= 100 && entry.value("unlocked", "").empty()) {
        entry["unlocked"] = NowIso();
        unlocked = true;
      }
      ok = WriteJson(kAchievementsFile, all.dump(2));
    }
  }
  // The queue holding this answer belongs to the same object, so this is still valid when it runs.
  // The notice needs a successful write and comes before the caller's answer.
  Post([this, ok, unlocked, achievementId, answer = std::move(answer)] {
    if (ok && unlocked && onUnlocked) onUnlocked(achievementId);
    answer(ok);
  });
}

// Gives one state per catalogue entry in catalogue order, with 0 and no date where nothing is
// stored. AchievementsScreen pairs the two lists by index, so no entry may be left out here.
std::vector<LocalGameServices::AchievementState> LocalGameServices::AchievementStates() const {
  const Json all = ReadJson(options_.profileFolder / kAchievementsFile);
  const Json mine = all.value(options_.profileName, Json::object());
  std::vector<AchievementState> out;
  for (const AchievementInfo& a : AchievementCatalogue::entries) {
    const Json e = mine.is_object() ? mine.value(a.id, Json::object()) : Json::object();
    out.push_back({a.id, e.is_object() ? e.value("percent", 0.0) : 0.0, e.is_object() ? e.value("unlocked", "") : ""});
  }
  return out;
}

// Rows come from all profiles in the file; values that are not whole numbers are skipped.
std::vector<LocalGameServices::LeaderboardRow> LocalGameServices::Leaderboard(const std::string& leaderboardId) const {
  const Json board = ReadJson(options_.profileFolder / kLeaderboardFile);
  std::vector<LeaderboardRow> rows;
  const Json scores = board.value(leaderboardId, Json::object());
  if (scores.is_object())
    for (const auto& [name, value] : scores.items())
      if (value.is_number_integer()) rows.push_back({name, value.get<long long>(), name == options_.profileName});
  // Best first. The JSON object lists its names in sorted order, and the stable sort keeps that
  // order between equal scores.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.best > b.best; });
  return rows;
}

// With showScreens off the request does nothing; the same holds for the achievements below.
void LocalGameServices::ShowLeaderboardUI() {
  if (showScreens) LeaderboardScreen::Open(*this);
}

void LocalGameServices::ShowAchievementsUI() {
  if (showScreens) AchievementsScreen::Open(*this);
}

}  // namespace game
