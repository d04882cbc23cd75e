// Global: the one game-state object. It lives across scenes and holds the company (cash,
// satisfaction, bus, credits, planet, visited planets, news, trips), the trip being planned and
// driven, a few switches and the authored catalogues. Its fields are declared once more, in the
// field table VisitFields, which says per field whether it is saved, tuned from tuning.json or
// reset by BasePrefs; the save document, the tuning reader, BasePrefs and the console's `state`
// and `set` all walk that table.
//
// Sections: fields · field table · set-up · small operations · save and load · console mapping.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/BusType.h"
#include "game/state/CareerStats.h"
#include "game/state/GameControls.h"
#include "game/state/GlobalColors.h"
#include "game/state/Ledger.h"
#include "game/state/NewsEventType.h"
#include "game/state/PassengerType.h"
#include "game/state/Trip.h"
#include "game/state/TripUI.h"

namespace game {

class Global : public vx::Component {
 public:
  static vx::Ref<Global> inst;  // the live instance; empty before the first set-up

  // ---- fields (authored ones are filled by the catalogues before set-up) ----
  bool rentPremiumBus1 = false;
  bool rentPremiumBus2 = false;
  int rentBasePrice = 0;                 // authored
  int money = 0;
  int trips = 0;
  int busType = 0;
  bool setAfterTripValues = false;
  bool isBeamed = false;
  bool showPlanetIds = false;
  int beamPlanet = 0;
  float satisfaction = 0;
  float satisfactionBadDrivingStyle = 0;
  int planetNumber = 0;
  float currentFuelCost = 0;             // authored
  int specialEventCost = 0;
  std::array<int, 4> credit{};
  GlobalColors globalColor;              // authored
  std::vector<int> color2Planets;        // authored
  std::vector<int> endPlanetScales;      // authored
  std::vector<PassengerType> passengerTypes;  // authored; Trip::passengers point into it
  std::vector<BusType> busTypes;         // authored
  std::vector<NewsEventType> newsEvents;
  std::vector<int> visitedPlanets;
  BusType bus;
  Trip currentTrip;
  TripUI uiTripData;
  bool newStart = false;
  std::string gameOverReason;
  std::string infoTablePrefab;           // authored prefab names
  std::string label;
  std::string progressBar;
  std::string alien;
  std::string blitzerRenderTexture;      // authored render-target name
  GameControls gameControls = GameControls::androidButton;
  bool buttonClickSound = false;
  Ledger ledger;                         // every cash movement; saved only once it has begun
  CareerStats careerStats;               // saved only once there is something in it
  // Runtime only, never saved: the next route is a test drive (the developer's direct start).
  bool testDrive = false;

  // Size of the star map's planet catalogue, which lives above this library: planet ids run
  // 0..planetCount-1. Whoever creates the Global sets it before set-up; 0 leaves planet ids unchecked.
  int planetCount = 0;

  // ---- field table ----
  // What the table says of one field. `save` is its position in the save document; `tuning` the
  // object of tuning.json that sets it when the catalogues load; `start` the value BasePrefs sets
  // (or `startPart`, which resets a part of a record).
  template <class T> struct Field {
    int save = -1;                    // -1: not saved
    const char* tuning = nullptr;     // null: not tuned
    const T* start = nullptr;         // null: BasePrefs leaves it
    void (*startPart)(T&) = nullptr;
    bool readOnly = false;            // the console shows it but does not set it
    // A member added to the save later: left out while this says so (an empty record), so a save
    // without it reads and writes as before; a damaged one is dropped with a note, not the save.
    bool (*omitSave)(const T&) = nullptr;
  };
  static constexpr const char* kTuningGlobal = "global";
  static constexpr const char* kTuningStart = "startingValues";  // values nothing writes before reading
  // The starting values of a new game.
  static constexpr int kStartMoney = 30000;
  static constexpr int kStartPlanet = 2;
  static constexpr float kStartSatisfaction = 100;
  static constexpr int kStartTrips = 0;
  static constexpr std::array<int, 4> kNoCredit{};
  static inline const std::vector<int> kNoPlanets{};
  static constexpr bool kNo = false;
  static constexpr bool kYes = true;

  // Calls v(name, field, const Field<T>&) for every field of Global, in declaration order.
  template <class V> void VisitFields(V&& v);

  // Fills the authored fields from buses.json, passengers.json and tuning.json in `folder`;
  // false and *error naming file, entry and field when a catalogue is broken (nothing changed).
  bool LoadCatalogues(const std::filesystem::path& folder, std::string* error);

  // ---- set-up ----
  void Awake() override;    // a second instance removes itself (the component only)
  void Start() override;    // frame rate 30, PlayerSettings, BasePrefs, local save file

  // ---- small operations ----
  int GetMoney() const { return money; }
  // Adds (a negative amount pays), saturating, and books what really moved in the ledger.
  void SetMoney(int amount, LedgerKind kind = LedgerKind::other, std::string what = {});
  // One line of a trip's settlement: a kind, a label (text id or event) and a signed amount.
  struct SettlementLine {
    LedgerKind kind = LedgerKind::other;
    std::string label;
    int amount = 0;
  };
  // Books a settled trip: the lines' sum goes into the cash, each line into the ledger (with a
  // "limit" line when the cash's limits cut the sum), then the chart's point.
  void BookSettlement(const std::vector<SettlementLine>& lines);
  void SetSatisfaction(float amount);        // adds, clamped to 0..100
  void SetBusstate(float amount);            // adds to bus.state, clamped to 0..100
  int GetCreditCosts() const;                // percentage of revenue owed for the credits
  int GetCurrentSeats() const;               // seats of the bus of the coming trip (rentals first)
  int GetCurrentFuelCost() const;            // trunc(currentFuelCost × bus.fuelCost)
  bool CheckVisited(int planet) const;
  void AddVisitedPlanet(int planet);         // once per planet, in order of first visit
  int GetVisitedPlanetsCount() const { return static_cast<int>(visitedPlanets.size()); }
  // Appends an event; the oldest goes once there are more than 8.
  void CreateNewNewsEvent(int planetId, int eventType, int unemployment, int crime, int policePresence,
                          int conflict);
  void Menu();                               // loads the scene "Start"
  void BasePrefs();                          // the starting values
  void PlayerSettings();                     // "steering" and "buttonClickSound"

  // ---- save and load ----
  void SaveCurrentGame();                    // local file or cloud by the development flag
  void SaveGameToLocalStorage();
  void SaveInCloud();                        // hands the text to the cloud manager, if there is one
  void StartGameFromLocalStorage();          // loads the local file, if there is one
  void StartGame() { StartGameFromLocalStorage(); }
  void InitCloudLoad();                      // asks the cloud manager, if there is one
  // Loads the state from a save document; false (state unchanged) when it is not one.
  bool StartGameFromCloud(const std::string& data);
  void StartNewGame();                       // empty cloud slot: back to the menu when allowed
  void DeleteSavedGame();                    // starting values, saved, time scale 1, "Start"

  // The development flag: true saves to the local file, false to the cloud slot. The desktop
  // build is the development environment unless told otherwise (--device-storage).
  static bool developmentEnvironment;
  // The cloud manager of a later subsystem plugs in here; while a hook is empty it does nothing.
  struct CloudHooks {
    std::function<void(const std::string& text)> saveToCloud;
    std::function<void(std::function<void(const std::string&)> afterLoad)> loadFromCloud;
    std::function<bool()> isSignedIn;
  };
  static CloudHooks cloud;
  // The control room's overview refresh after a save; empty while there is no control room.
  static std::function<void()> afterSave;

  // Where the local save lives: <data folder>/savegame.txt; unreadable files go to ".bad".
  static std::string LocalSavePath();
  static constexpr const char* kSaveFileName = "savegame.txt";
  static constexpr const char* kBadSaveSuffix = ".bad";
  // Files beyond this size are not save documents (a full save is a few kilobytes).
  static constexpr std::size_t kMaxSaveBytes = 1u << 20;
  // Brings the saved fields into their valid ranges after a load (a hand-edited or damaged save):
  // bus id within the bus catalogue, tank 0..capacity, condition and satisfaction 0..100,
  // seats >= 0, planet within the planet catalogue, credit slots 0..100. NaN goes to the lower
  // bound. Logs and returns one line per repair.
  std::vector<std::string> ClampLoadedValues();

  // ---- console mapping ----
  nlohmann::json StateJson() const;          // every field, nested records included
  // Sets one field by dotted path ("bus.tank", "credit.2"); false and *error, state unchanged.
  bool SetField(const std::string& path, const nlohmann::json& value, std::string* error);

 private:
  bool removed_ = false;  // this was a second instance; it does nothing more
};

namespace detail {
// One row of the table; T comes from the field, so the row's facts are a braced list.
template <class V, class T> void FieldRow(V& v, const char* name, T& field, const Global::Field<T>& facts) {
  v(name, field, facts);
}
}  // namespace detail

template <class V> void Global::VisitFields(V&& v) {
  using detail::FieldRow;
  FieldRow(v, "rentPremiumBus1", rentPremiumBus1, {.start = &kNo});
  FieldRow(v, "rentPremiumBus2", rentPremiumBus2, {.start = &kNo});
  FieldRow(v, "rentBasePrice", rentBasePrice, {.tuning = kTuningGlobal});
  FieldRow(v, "money", money, {.save = 0, .start = &kStartMoney});
  FieldRow(v, "trips", trips, {.save = 6, .start = &kStartTrips});
  FieldRow(v, "busType", busType, {.tuning = kTuningStart});
  FieldRow(v, "setAfterTripValues", setAfterTripValues, {});
  FieldRow(v, "isBeamed", isBeamed, {.start = &kNo});
  FieldRow(v, "showPlanetIds", showPlanetIds, {.tuning = kTuningStart});
  FieldRow(v, "beamPlanet", beamPlanet, {.tuning = kTuningStart});
  FieldRow(v, "satisfaction", satisfaction, {.save = 3, .start = &kStartSatisfaction});
  FieldRow(v, "satisfactionBadDrivingStyle", satisfactionBadDrivingStyle, {});
  FieldRow(v, "planetNumber", planetNumber, {.save = 4, .start = &kStartPlanet});
  FieldRow(v, "currentFuelCost", currentFuelCost, {.tuning = kTuningGlobal});
  FieldRow(v, "specialEventCost", specialEventCost, {.tuning = kTuningStart});
  FieldRow(v, "credit", credit, {.save = 2, .start = &kNoCredit});
  FieldRow(v, "globalColor", globalColor, {.tuning = kTuningGlobal});
  FieldRow(v, "color2Planets", color2Planets, {.tuning = kTuningGlobal});
  FieldRow(v, "endPlanetScales", endPlanetScales, {.tuning = kTuningGlobal});
  FieldRow(v, "passengerTypes", passengerTypes, {.readOnly = true});  // Trip::passengers point into it
  FieldRow(v, "busTypes", busTypes, {});
  FieldRow(v, "newsEvents", newsEvents, {.save = 5});  // survive a new game
  FieldRow(v, "visitedPlanets", visitedPlanets, {.save = 7, .start = &kNoPlanets});
  FieldRow(v, "bus", bus, {.save = 1, .start = busTypes.empty() ? nullptr : &busTypes.front()});
  // Only the target is reset: the rest of the last booking stays until the booking window writes it.
  FieldRow(v, "currentTrip", currentTrip, {.startPart = [](Trip& t) { t.targetPlanetId = -1; }});
  FieldRow(v, "uiTripData", uiTripData, {});
  FieldRow(v, "newStart", newStart, {.start = &kYes});
  FieldRow(v, "gameOverReason", gameOverReason, {});
  FieldRow(v, "infoTablePrefab", infoTablePrefab, {.readOnly = true});
  FieldRow(v, "label", label, {.readOnly = true});
  FieldRow(v, "progressBar", progressBar, {.readOnly = true});
  FieldRow(v, "alien", alien, {.readOnly = true});
  FieldRow(v, "blitzerRenderTexture", blitzerRenderTexture, {.readOnly = true});
  FieldRow(v, "gameControls", gameControls, {});
  FieldRow(v, "buttonClickSound", buttonClickSound, {});
  FieldRow(v, "ledger", ledger,
           {.save = 8, .startPart = [](Ledger& l) { l = {}; }, .omitSave = [](const Ledger& l) { return l.empty(); }});
  FieldRow(v, "careerStats", careerStats,
           {.save = 9, .startPart = [](CareerStats& c) { c = {}; },
            .omitSave = [](const CareerStats& c) { return c.empty(); }});
}

}  // namespace game
