// MapPlanet: one planet button of the star map — its conditions (set-up values overridden by the
// news), its passenger offers and fares, the information panel and the beam offer.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/starmap/Passengers.h"

namespace game {

class Controlroom;

class MapPlanet : public vx::Component {
 public:
  std::string name;
  int planetType = 0;
  int id = 0;  // position among the planet buttons = index in Controlroom::map
  bool isBeamPlanet = false;
  vx::Ref<vx::GameObject> visited;  // marker shown when the planet was visited
  vx::Ref<vx::GameObject> currentMark;  // optional: the ring shown at the current location
  std::array<std::string, 2> nature;           // [0] English, [1] German
  std::array<std::string, 2> politicalSystem;  // [0] English, [1] German
  int unemployment = 0, crime = 0, policePresence = 0, conflict = 0;
  bool currentLocation = false;
  std::vector<Passengers> passengers;  // empty until first inspected
  vx::Ref<vx::Text> nameLabel;
  int currentDistance = 0;  // lm: 150, 250, 300 or 400
  int tax = 0;              // percent
  bool difficultForTourists = false;
  bool showPanel = false;
  vx::Ref<Controlroom> controlRoom;
  bool extraMercanaryTransp = false, extraSoccerWorldcup = false, extraZooAnimals = false, extraTourism = false;
  vx::Ref<vx::Image> buttonImage;  // the button's disc: red at the current location

  void Start() override;  // id, visited, news, tax, tap handler, name label
  void SetToCurrentLocation();
  void ShowInfo();  // the tap
  std::pair<std::string, std::string> SetPassengers();  // passenger list, price list
  int GetPrize(int id);                                  // a freshly drawn fare of type `id`
  std::string CreatePassengerList() const;
  std::string CreatePrizeList() const;
  std::string CreateWhyText() const;  // the tax rate and every group's fare, part by part
  void ShowBeamPanel();
  void BeamIsConfirmed();
  void AllStreetHighlightsOff();
  void AllOtherPlanetsFocusOff();
  bool IsPrisonPlanet() const { return nature[0] == "Prison-Planet"; }

  static constexpr int kBeamPrice = 500;

 private:
  void GenerateOffers();
  void ApplyNews();
};

}  // namespace game
