// Global: set-up, the small derived operations, saving and loading, and the console mapping.
#include "game/state/Global.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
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
  vx::Time::SetTargetFrameRate(30);
  PlayerSettings();
  BasePrefs();
  StartGameFromLocalStorage();
}

// ---- small operations ----------------------------------------------------------------------------

void Global::SetMoney(int amount) {
  // Saturates instead of wrapping: a wrapped cash value would turn a fortune into a debt.
  const long long sum = static_cast<long long>(money) + amount;
  money = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
  if (!busTypes.empty()) bus = busTypes[0];
  else vx::Log::Error("Global: the bus catalogue is empty; the bus keeps its values");
  currentTrip.targetPlanetId = -1;
  planetNumber = 2;
  satisfaction = 100;
  money = 30000;
  trips = 0;
  visitedPlanets.clear();
  credit = {0, 0, 0, 0};
  rentPremiumBus1 = false;
  rentPremiumBus2 = false;
  newStart = true;
  isBeamed = false;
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
  const std::string text = SaveGame::FromGlobal(*this).ToText();
  std::string error;
  // Not shown to the player; the log keeps it for us.
  if (!vx::WriteFileAtomic(LocalSavePath(), text, &error)) vx::Log::Error("Saving the game failed: ", error);
}

void Global::SaveInCloud() {
  if (!cloud.saveToCloud) return;
  cloud.saveToCloud(SaveGame::FromGlobal(*this).ToText());
}

void Global::StartGameFromLocalStorage() {
  namespace fs = std::filesystem;
  const fs::path path = LocalSavePath();
  vx::Log::Info("Save file: ", path.string());
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::string problem;
  std::optional<SaveGame> record;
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
    record = SaveGame::Parse(*text, &problem);
  }
  if (record) {
    record->ApplyTo(*this);
    return;
  }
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
  std::string problem;
  std::optional<SaveGame> record = data.size() > kMaxSaveBytes ? std::nullopt : SaveGame::Parse(data, &problem);
  if (!record) {
    vx::Log::Error("The cloud save is not readable: ", problem.empty() ? "too large" : problem);
    return false;
  }
  record->ApplyTo(*this);
  return true;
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
  const_cast<Global*>(this)->VisitFields(
      [&](const char* name, const auto& field, unsigned) { out[name] = ToJson<Json>(field, WriteMode::State); });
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

}  // namespace

bool Global::SetField(const std::string& path, const nlohmann::json& value, std::string* error) {
  const std::vector<std::string> parts = SplitPath(path);
  bool found = false, ok = false;
  std::string problem;
  VisitFields([&](const char* name, auto& field, unsigned flags) {
    if (found || parts[0] != name) return;
    found = true;
    if (flags & kReadOnly) {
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
    *target = value;
    ReadContext ctx;
    ctx.path = name;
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

struct TuningGlobal {
  int rentBasePrice = 0;
  float currentFuelCost = 0;
  GlobalColors globalColor;
  std::vector<int> color2Planets;
  std::vector<int> endPlanetScales;
  template <class V> void VisitFields(V&& v) {
    v("rentBasePrice", rentBasePrice);
    v("currentFuelCost", currentFuelCost);
    v("globalColor", globalColor);
    v("color2Planets", color2Planets);
    v("endPlanetScales", endPlanetScales);
  }
};

// The values we choose for the fields that nothing writes before they are read.
struct StartingValues {
  int busType = 0;
  int beamPlanet = 0;
  int specialEventCost = 0;
  bool showPlanetIds = false;
  template <class V> void VisitFields(V&& v) {
    v("busType", busType);
    v("beamPlanet", beamPlanet);
    v("specialEventCost", specialEventCost);
    v("showPlanetIds", showPlanetIds);
  }
};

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

bool LoadTuning(const std::filesystem::path& file, TuningGlobal& tuning, StartingValues& start, std::string* error) {
  CatalogueFile cat(file);
  if (cat.ReadObject("global", tuning) && cat.ReadObject("startingValues", start)) {
    if (tuning.globalColor.themeColors.size() < kMinThemes)
      cat.Fail("global.globalColor.themeColors", "the route needs at least 2 themes");
    else if (tuning.currentFuelCost <= 0)
      cat.Fail("global.currentFuelCost", "must be above 0");
    else if (auto names = cat.Document().find("planetTypeNames");
             names != cat.Document().end() && names->is_array() && tuning.endPlanetScales.size() < names->size())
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
  TuningGlobal tuning;
  StartingValues start;
  if (!LoadBuses(folder / "buses.json", buses, error) || !LoadPassengers(folder / "passengers.json", passengers, error) ||
      !LoadTuning(folder / "tuning.json", tuning, start, error))
    return false;
  busTypes = std::move(buses);
  passengerTypes = std::move(passengers);
  currentTrip.passengers.items.clear();  // they pointed into the old catalogue
  rentBasePrice = tuning.rentBasePrice;
  currentFuelCost = tuning.currentFuelCost;
  globalColor = std::move(tuning.globalColor);
  color2Planets = std::move(tuning.color2Planets);
  endPlanetScales = std::move(tuning.endPlanetScales);
  busType = start.busType;
  beamPlanet = start.beamPlanet;
  specialEventCost = start.specialEventCost;
  showPlanetIds = start.showPlanetIds;
  return true;
}

}  // namespace game
