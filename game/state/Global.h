// Global: the one game-state object. It lives across scenes and holds the company (cash,
// satisfaction, bus, credits, planet, visited planets, news, trips), the trip being planned and
// driven, a few switches and the authored catalogues. Its fields are declared once, in
// VisitFields, which drives the console's `state` and `set`; the save file is SaveGame.
//
// Sections: fields · set-up · small operations · save and load · console mapping.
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
#include "game/state/GameControls.h"
#include "game/state/GlobalColors.h"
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
  // Runtime only, never saved: the next route is a test drive (the developer's direct start).
  bool testDrive = false;

  // Every inspectable field in declaration order. Templates are read-only to the console.
  enum FieldFlags : unsigned { kReadOnly = 1u };
  template <class V> void VisitFields(V&& v);

  // Fills the authored fields from buses.json, passengers.json and tuning.json in `folder`;
  // false and *error naming file, entry and field when a catalogue is broken (nothing changed).
  bool LoadCatalogues(const std::filesystem::path& folder, std::string* error);

  // ---- set-up ----
  void Awake() override;    // a second instance removes itself (the component only)
  void Start() override;    // frame rate 30, PlayerSettings, BasePrefs, local save file

  // ---- small operations ----
  int GetMoney() const { return money; }
  void SetMoney(int amount);                 // adds; a negative amount pays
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

  // ---- console mapping ----
  nlohmann::json StateJson() const;          // every field, nested records included
  // Sets one field by dotted path ("bus.tank", "credit.2"); false and *error, state unchanged.
  bool SetField(const std::string& path, const nlohmann::json& value, std::string* error);

 private:
  bool removed_ = false;  // this was a second instance; it does nothing more
};

template <class V> void Global::VisitFields(V&& v) {
  v("rentPremiumBus1", rentPremiumBus1, 0u);
  v("rentPremiumBus2", rentPremiumBus2, 0u);
  v("rentBasePrice", rentBasePrice, 0u);
  v("money", money, 0u);
  v("trips", trips, 0u);
  v("busType", busType, 0u);
  v("setAfterTripValues", setAfterTripValues, 0u);
  v("isBeamed", isBeamed, 0u);
  v("showPlanetIds", showPlanetIds, 0u);
  v("beamPlanet", beamPlanet, 0u);
  v("satisfaction", satisfaction, 0u);
  v("satisfactionBadDrivingStyle", satisfactionBadDrivingStyle, 0u);
  v("planetNumber", planetNumber, 0u);
  v("currentFuelCost", currentFuelCost, 0u);
  v("specialEventCost", specialEventCost, 0u);
  v("credit", credit, 0u);
  v("globalColor", globalColor, 0u);
  v("color2Planets", color2Planets, 0u);
  v("endPlanetScales", endPlanetScales, 0u);
  v("passengerTypes", passengerTypes, unsigned{kReadOnly});  // Trip::passengers point into it
  v("busTypes", busTypes, 0u);
  v("newsEvents", newsEvents, 0u);
  v("visitedPlanets", visitedPlanets, 0u);
  v("bus", bus, 0u);
  v("currentTrip", currentTrip, 0u);
  v("uiTripData", uiTripData, 0u);
  v("newStart", newStart, 0u);
  v("gameOverReason", gameOverReason, 0u);
  v("infoTablePrefab", infoTablePrefab, unsigned{kReadOnly});
  v("label", label, unsigned{kReadOnly});
  v("progressBar", progressBar, unsigned{kReadOnly});
  v("alien", alien, unsigned{kReadOnly});
  v("blitzerRenderTexture", blitzerRenderTexture, unsigned{kReadOnly});
  v("gameControls", gameControls, 0u);
  v("buttonClickSound", buttonClickSound, 0u);
}

}  // namespace game
