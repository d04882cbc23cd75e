// Global: set-up, the small derived operations, saving and loading, and the console mapping.
#include "game/state/Global.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/CatalogueFile.h"
#include "game/state/JsonCodec.h"
#include "game/state/SaveGame.h"

namespace game {

vx::Ref<Global> Global::inst;
bool Global::developmentEnvironment = true;
Global::CloudHooks Global::cloud;
std::function<void()> Global::afterSave;

// ---- set-up ------------------------------------------------------------------------------------

void Global::Awake() {
  if (Global* live = inst.Get(); live && live != this) {
    removed_ = true;
    vx::Destroy(this);
    return;
  }
  inst = this;
  vx::DontDestroyOnLoad(gameObject());
}

void Global::Start() {
  if (removed_) return;
  // 30 unless the player chose another pacing in the options: a scene start must not undo it.
  vx::Time::SetTargetFrameRate(vx::DisplaySettings::TargetFrameRate(30));
  PlayerSettings();
  BasePrefs();
  StartGameFromLocalStorage();
}

// ---- small operations ----------------------------------------------------------------------------

namespace {
// Saturates instead of wrapping: a wrapped cash value would turn a fortune into a debt.
int AddCash(int money, long long amount) {
  const long long sum = static_cast<long long>(money) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void Global::SetMoney(int amount, LedgerKind kind, std::string what) {
  const int before = money;
  money = AddCash(money, amount);
  if (money != before || amount != 0) {
    ledger.Record(trips, kind, std::move(what), money - before, before);
    if (money - before != amount) vx::Log::Warning("Cash limit: ", amount, " booked as ", money - before);
  }
}

void Global::BookSettlement(const std::vector<SettlementLine>& lines) {
  const int before = money;
  long long sum = 0;
  for (const SettlementLine& l : lines) sum += l.amount;
  money = AddCash(money, sum);
  for (const SettlementLine& l : lines) ledger.Record(trips, l.kind, l.label, l.amount, before);
  if (money - before != sum) ledger.Record(trips, LedgerKind::limit, {}, static_cast<int>(money - before - sum), before);
  ledger.Begin(before);  // a trip of no lines still begins the book
  ledger.AddPoint(trips, money);
}

void Global::SetSatisfaction(float amount) { satisfaction = std::clamp(satisfaction + amount, 0.0f, 100.0f); }

void Global::SetBusstate(float amount) { bus.state = std::clamp(bus.state + amount, 0.0f, 100.0f); }

int Global::GetCreditCosts() const { return credit[0] + credit[1] + credit[2] + credit[3]; }

int Global::GetCurrentSeats() const {
  if (rentPremiumBus2 && busTypes.size() > 2) return busTypes[2].seats;
  if (rentPremiumBus1 && busTypes.size() > 1) return busTypes[1].seats;
  return bus.seats;
}

int Global::GetCurrentFuelCost() const {
  return static_cast<int>(currentFuelCost * static_cast<float>(bus.fuelCost));  // truncates toward zero
}

bool Global::CheckVisited(int planet) const {
  return std::find(visitedPlanets.begin(), visitedPlanets.end(), planet) != visitedPlanets.end();
}

void Global::AddVisitedPlanet(int planet) {
  if (!CheckVisited(planet)) visitedPlanets.push_back(planet);
}

void Global::CreateNewNewsEvent(int planetId, int eventType, int unemployment, int crime, int policePresence,
                                int conflict) {
  newsEvents.push_back({planetId, eventType, unemployment, crime, policePresence, conflict});
  if (newsEvents.size() >= 9) newsEvents.erase(newsEvents.begin());
}

void Global::Menu() { vx::SceneManager::LoadScene("Start"); }

void Global::BasePrefs() {
  if (busTypes.empty()) vx::Log::Error("Global: the bus catalogue is empty; the bus keeps its values");
  VisitFields([](const char*, auto& field, const auto& facts) {
    if (facts.start) field = *facts.start;
    if (facts.startPart) facts.startPart(field);
  });
}

void Global::PlayerSettings() {
  gameControls = vx::PlayerPrefs::GetString("steering", "gyro") == "gyro" ? GameControls::androidGyro
                                                                          : GameControls::androidButton;
  buttonClickSound = vx::PlayerPrefs::GetString("buttonClickSound", "yes") == "yes";
}

// ---- save and load -------------------------------------------------------------------------------

std::string Global::LocalSavePath() { return (vx::Folders::DataFolder() / kSaveFileName).string(); }

void Global::SaveCurrentGame() {
  if (developmentEnvironment) SaveGameToLocalStorage();
  else SaveInCloud();
  if (afterSave) afterSave();
}

void Global::SaveGameToLocalStorage() {
  const std::string text = SaveGame::ToText(*this);
  std::string error;
  // Not shown to the player; the log keeps it for us.
  if (!vx::WriteFileAtomic(LocalSavePath(), text, &error)) vx::Log::Error("Saving the game failed: ", error);
}

void Global::SaveInCloud() {
  if (!cloud.saveToCloud) return;
  cloud.saveToCloud(SaveGame::ToText(*this));
}

void Global::StartGameFromLocalStorage() {
  namespace fs = std::filesystem;
  const fs::path path = LocalSavePath();
  vx::Log::Info("Save file: ", path.string());
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::string problem;
  bool loaded = false;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    vx::Log::Error("Reading the saved game failed: ", ec.message());
    return;  // the file may be fine; leave it where it is
  }
  if (size > kMaxSaveBytes) {
    problem = "file of " + std::to_string(size) + " bytes is too large";
  } else {
    std::optional<std::string> text = vx::ReadWholeFile(path, &problem);
    if (!text) {
      vx::Log::Error("Reading the saved game failed: ", problem);
      return;
    }
    loaded = SaveGame::Load(*text, *this, &problem);
  }
  if (loaded) return;
  // Keep the player's file: the next save would otherwise replace it for good.
  const fs::path aside = path.string() + kBadSaveSuffix;
  fs::rename(path, aside, ec);
  vx::Log::Error("The saved game is not readable (", problem, "); kept as ", aside.string(),
                 ec ? " failed: " + ec.message() : std::string());
}

void Global::InitCloudLoad() {
  if (!cloud.loadFromCloud) return;
  vx::Ref<Global> self = this;
  cloud.loadFromCloud([self](const std::string& data) {
    if (Global* g = self.Get()) g->StartGameFromCloud(data);
  });
}

bool Global::StartGameFromCloud(const std::string& data) {
  std::string problem = "too large";
  if (data.size() > kMaxSaveBytes || !SaveGame::Load(data, *this, &problem)) {
    vx::Log::Error("The cloud save is not readable: ", problem);
    return false;
  }
  return true;
}

namespace {

// Brings `value` into lo..hi (NaN to lo); a line for the log when it moved.
template <class T> void Bring(const char* name, T& value, T lo, T hi, std::vector<std::string>& changes) {
  T fixed = value;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) fixed = lo;
  }
  fixed = std::clamp(fixed, lo, hi);  // NaN was replaced above, so clamp is defined
  if (fixed == value) return;
  std::ostringstream line;
  line << name << ": " << value << " brought to " << fixed;
  changes.push_back(line.str());
  value = fixed;
}

}  // namespace

std::vector<std::string> Global::ClampLoadedValues() {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  std::vector<std::string> changes;
  if (!busTypes.empty()) {
    // The nearest model of the catalogue: the garage and the route index it with bus.id.
    Bring("bus.id", bus.id, 0, static_cast<int>(busTypes.size()) - 1, changes);
    Bring("bus.tank", bus.tank, 0.0f, busTypes[static_cast<std::size_t>(bus.id)].tank, changes);
  } else {
    vx::Log::Error("Global: the bus catalogue is empty; bus.id and bus.tank are not checked");
  }
  Bring("bus.state", bus.state, 0.0f, 100.0f, changes);
  Bring("bus.seats", bus.seats, 0, kIntMax, changes);
  Bring("satisfaction", satisfaction, 0.0f, 100.0f, changes);
  if (planetCount > 0) Bring("planetNumber", planetNumber, 0, planetCount - 1, changes);
  else vx::Log::Error("Global: the planet catalogue size is unknown; planetNumber is not checked");
  // A slot owes a percentage of the revenue (20 while taken): above 100 means nothing, and four
  // huge slots would overflow GetCreditCosts.
  for (std::size_t i = 0; i < credit.size(); ++i) {
    const std::string name = "credit." + std::to_string(i);
    Bring(name.c_str(), credit[i], 0, 100, changes);
  }
  for (const std::string& change : changes) vx::Log::Warning("Saved game repaired: ", change);
  return changes;
}

void Global::StartNewGame() {
  if (developmentEnvironment || (cloud.isSignedIn && cloud.isSignedIn())) Menu();
}

void Global::DeleteSavedGame() {
  BasePrefs();
  SaveCurrentGame();
  vx::Time::SetTimeScale(1);
  Menu();
}

// ---- console mapping -----------------------------------------------------------------------------

nlohmann::json Global::StateJson() const {
  Json out = Json::object();
  const_cast<Global*>(this)->VisitFields([&](const char* name, const auto& field, const auto&) {
    out[name] = ToJson<Json>(field, WriteMode::State);
  });
  return out;
}

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    parts.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// The element of `j` named by `part`: an existing member of an object or an index of an array.
Json* Step(Json& j, const std::string& part) {
  if (j.is_object()) {
    auto it = j.find(part);
    return it == j.end() ? nullptr : &*it;
  }
  if (j.is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
      part.size() < 10) {
    const std::size_t index = std::stoul(part);
    return index < j.size() ? &j[index] : nullptr;
  }
  return nullptr;
}

// How deep `j` nests, counted without recursion and given up once past `limit`: a console value
// is untrusted, and copying a deep one would recurse once per level.
int DepthUpTo(const Json& j, int limit) {
  std::vector<std::pair<const Json*, int>> open{{&j, 1}};
  int deepest = 0;
  while (!open.empty() && deepest <= limit) {
    const auto [node, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    if (node->is_structured())
      for (const Json& child : *node) open.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// What a field whose current form is the leaf `j` accepts, worded as the readers word it.
const char* LeafKind(const Json& j) {
  if (j.is_number_integer()) return "expected an integer";
  if (j.is_number()) return "expected a number";
  if (j.is_boolean()) return "expected true or false";
  return "expected a string";
}

constexpr int kMaxSetDepth = 16;  // the deepest field (a theme's colour part) is 4 below Global

}  // namespace

bool Global::SetField(const std::string& path, const nlohmann::json& value, std::string* error) {
  const std::vector<std::string> parts = SplitPath(path);
  bool found = false, ok = false;
  std::string problem;
  VisitFields([&](const char* name, auto& field, const auto& facts) {
    if (found || parts[0] != name) return;
    found = true;
    if (facts.readOnly) {
      problem = std::string("field '") + name + "' is read-only";
      return;
    }
    Json whole = ToJson<Json>(field, WriteMode::State);
    Json* target = &whole;
    for (std::size_t i = 1; i < parts.size() && target; ++i) target = Step(*target, parts[i]);
    if (!target) {
      problem = "no field '" + path + "'";
      return;
    }
    // The shape is checked before the value is copied in.
    if (!target->is_structured() && value.is_structured()) {
      problem = path + ": " + LeafKind(*target);
      return;
    }
    if (DepthUpTo(value, kMaxSetDepth) > kMaxSetDepth) {
      problem = path + ": value nested too deeply";
      return;
    }
    *target = value;
    ReadContext ctx;
    ctx.path = name;
    ctx.requireAll = true;     // a record is replaced whole: a member left out is an error, not a 0
    ctx.rejectUnknown = true;  // and a misspelt member is not silently dropped
    ctx.passengerCatalogue = &passengerTypes;
    ok = FromJson(whole, field, ctx);
    if (!ok) problem = ctx.error;
  });
  if (!found) problem = "no field '" + parts[0] + "' in Global";
  if (!ok && error) *error = problem;
  return ok;
}

}  // namespace game

// ---- catalogues ----------------------------------------------------------------------------------

namespace game {

namespace {

constexpr std::size_t kMinBuses = 3;        // the bus of a new game and the two rental buses
constexpr std::size_t kMinPassengers = 15;  // types 0..14 have fixed meanings
constexpr std::size_t kMinThemes = 2;

bool LoadBuses(const std::filesystem::path& file, std::vector<BusType>& out, std::string* error) {
  CatalogueFile cat(file);
  const Json* list = cat.List("busTypes", kMinBuses);
  std::vector<BusType> buses;
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    const std::string where = "busTypes[" + std::to_string(i) + "]";
    Json entry = (*list)[i];
    // The file names the model's prefab; in the record it is the prefab slot.
    auto model = entry.find("model");
    if (model == entry.end() || !model->is_string()) {
      cat.Fail(where + ".model", model == entry.end() ? "missing" : "expected a string");
      break;
    }
    entry["prefab"] = Json{{"name", model->get<std::string>()}};
    ReadContext ctx;
    ctx.requireAll = true;
    ctx.path = where;
    BusType bus;
    if (!FromJson(entry, bus, ctx)) {
      cat.Fail(ctx.error, "");
      break;
    }
    if (bus.id != static_cast<int>(i)) {
      cat.Fail(where + ".id", "is " + std::to_string(bus.id) + ", must equal its position " + std::to_string(i));
      break;
    }
    if (!cat.RequireText(where + ".nameEnglish", bus.nameEnglish) ||
        !cat.RequireText(where + ".nameGerman", bus.nameGerman))
      break;
    if (bus.seats <= 0) { cat.Fail(where + ".seats", "must be above 0"); break; }
    if (bus.tank <= 0) { cat.Fail(where + ".tank", "must be above 0"); break; }
    if (bus.state < 0 || bus.state > 100) { cat.Fail(where + ".state", "must lie in 0..100"); break; }
    buses.push_back(std::move(bus));
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  out = std::move(buses);
  return true;
}

bool LoadPassengers(const std::filesystem::path& file, std::vector<PassengerType>& out, std::string* error) {
  CatalogueFile cat(file);
  std::vector<PassengerType> types;
  if (cat.ReadList("passengerTypes", types, /*idsArePositions=*/true, kMinPassengers)) {
    for (std::size_t i = 0; i < types.size(); ++i) {
      const std::string where = "passengerTypes[" + std::to_string(i) + "]";
      if (!cat.RequireText(where + ".nameEnglish", types[i].nameEnglish) ||
          !cat.RequireText(where + ".nameGerman", types[i].nameGerman))
        break;
    }
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  out = std::move(types);
  return true;
}

// Reads every tuned field of `g` from its object of tuning.json into `assignments`, to be run
// once every catalogue has been read; false and *error at the first problem.
bool StageTuning(const std::filesystem::path& file, Global& g, std::vector<std::function<void()>>& assignments,
                 std::string* error) {
  CatalogueFile cat(file);
  const Json& doc = cat.Document();
  g.VisitFields([&](const char* name, auto& field, const auto& facts) {
    if (!facts.tuning || !cat.ok()) return;
    auto section = doc.find(facts.tuning);
    if (section == doc.end() || !section->is_object()) {
      cat.Fail(facts.tuning, section == doc.end() ? "missing" : "expected an object");
      return;
    }
    ReadContext ctx;
    ctx.requireAll = true;
    ctx.path = std::string(facts.tuning) + "." + name;
    auto member = section->find(name);
    if (member == section->end()) {
      cat.Fail(ctx.path, "missing");
      return;
    }
    auto assign = ReadStaged(&*member, field, ctx);
    if (!assign) cat.Fail(ctx.error, "");
    else assignments.push_back(std::move(assign));
  });
  // The read values are of their fields' types; what the game further relies on:
  if (cat.ok()) {
    const Json& global = doc.at(Global::kTuningGlobal);
    const auto names = doc.find("planetTypeNames");
    if (global.at("globalColor").at("themeColors").size() < kMinThemes)
      cat.Fail("global.globalColor.themeColors", "the route needs at least 2 themes");
    else if (global.at("currentFuelCost").get<double>() <= 0)
      cat.Fail("global.currentFuelCost", "must be above 0");
    else if (names != doc.end() && names->is_array() && global.at("endPlanetScales").size() < names->size())
      cat.Fail("global.endPlanetScales", "needs an entry for each of the " + std::to_string(names->size()) +
                                             " planet types");
  }
  if (!cat.ok()) {
    if (error) *error = cat.Error();
    return false;
  }
  return true;
}

}  // namespace

bool Global::LoadCatalogues(const std::filesystem::path& folder, std::string* error) {
  std::vector<BusType> buses;
  std::vector<PassengerType> passengers;
  std::vector<std::function<void()>> tuned;
  if (!LoadBuses(folder / "buses.json", buses, error) || !LoadPassengers(folder / "passengers.json", passengers, error) ||
      !StageTuning(folder / "tuning.json", *this, tuned, error))
    return false;
  busTypes = std::move(buses);
  passengerTypes = std::move(passengers);
  currentTrip.passengers.items.clear();  // they pointed into the old catalogue
  for (auto& assign : tuned) assign();
  return true;
}

}  // namespace game
