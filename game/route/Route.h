// Route: on the object tagged "route". When the scene starts it cuts the authored street to
// the booked trip (sectors before the start removed, planets behind it hidden), paints it in
// the destination's colour theme, puts the destination planet at the end and hangs the trip's
// bus model from the driven body "Swing". Starts the route music; stops every sound at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/state/Color.h"

namespace game {

class Global;

class Route : public vx::Component {
 public:
  std::vector<vx::Ref<vx::GameObject>> routeSectors;  // authored, driving order; first child = start
  std::vector<std::string> planets;                   // authored: planet prefab per planet type
  int traffic = 0;                                    // read by the traffic spawners
  float busMass = 1, busDrag = 0.6f;  // authored: the bus model's body, when its template has none

  static constexpr int kMaxLength = 10;   // sector 10 - length is the first one driven
  static constexpr int kLightminutesPerSector = 50;
  static constexpr float kSwingHeight = 15;
  static constexpr int kTraffic = 4;

  void Start() override;
  void OnDestroy() override;  // stop every sound

  void Init(int length, int colorScheme, int busLevel, int traffic, int endPlanet, int endPlanetScale);
  vx::Vec3 GetStartPos() const;
  void SetActiveStreetParts(int startPart);
  void SetActivePlanets();
  void SetColors(int colorScheme);
  void SetAmbientStreetLights(const Color& color);
  void SetEndPlanet(int p, int endPlanetScale);
  void SetBus();

  // The trip length in sectors for a distance: distance / 50, truncated, kept inside 0..10.
  static int LengthFor(int distance);
  // A route entered without a booked trip (or by the developer's direct start) is a test drive:
  // it runs a fixed distance with the chosen model and changes nothing of the company.
  static constexpr int kTestDriveDistance = 150;
  static bool IsTestDrive(const Global& g);
  static int TripDistance(const Global& g);  // the booked distance, or the test drive's
  static const char* EndScene(const Global& g);  // "ControlRoom", or "Start" after a test drive or a replay

  int busLevel() const { return busLevel_; }
  int routeLength() const { return routeLength_; }
  vx::Vec3 startPosition() const { return startPosition_; }
  vx::GameObject* busModel() const { return busModel_.Get(); }

 private:
  int busLevel_ = 0;
  vx::Vec3 startPosition_{};
  int routeLength_ = 0;
  vx::Ref<vx::GameObject> busModel_;
};

}  // namespace game
