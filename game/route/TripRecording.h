// TripRecording: one driven trip as its generator state plus what the bus read in every frame
// (frame time, throttle, steering), with the trip it drove and how it ended. Written as a small
// versioned JSON document whose frame channels are packed (runs of repeats, changes as XOR
// varints, base64): a steady headless trip is a few hundred bytes, one with the desktop's
// varying frame times and analogue steering a few kilobytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct TripRecording {
  static constexpr const char* kFormat = "vexaloria-trip-replay";
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxFrames = 1u << 20;    // hours of driving; beyond is no recording
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  int tripNumber = 0;          // the company's trip this was (1 = its first)
  int routeType = 1;           // "Route_" + routeType
  uint64_t buildSeed = 0;      // the generator as the route was built (its obstacle rows)
  uint64_t driveSeed = 0;      // the generator as the first frame of the route began
  double fixedRemainder = 0;   // the physics clock's carry into the first frame

  // The trip as booked and the bus as it set off.
  int distance = 0, surcharge = 0, normalTravelTime = 0, expressTravelTime = 0;
  int targetPlanetId = 0, targetPlanetType = 0;
  std::vector<int> passengers;  // passenger type ids, in booking order
  int busId = 0, fuelCost = 0;
  float tank = 0, state = 0;
  bool shield = false, rentPremiumBus1 = false, rentPremiumBus2 = false;
  int specialEventCost = 0;     // fines already due when the trip began

  struct Frame {
    float dt = 0;        // the frame's scaled time, seconds
    float throttle = 0;  // v as the bus read it
    float steer = 0;     // h as the bus read it
    bool operator==(const Frame&) const = default;
  };
  std::vector<Frame> frames;

  // How the trip ended, as the trip monitor saw it when the scene went.
  struct Outcome {
    bool ended = false;
    int frames = 0;
    float timer = 0;     // seconds of play
    int tripTime = 0;    // whole hours, what the settlement reads
    int hits = 0;
    float tank = 0, state = 0, shieldState = 0;
    int fines = 0;       // fines added during the trip
    bool operator==(const Outcome&) const = default;
  } outcome;

  std::string ToText() const;
  // nullopt and *error naming the member when the text is not a recording of this version.
  static std::optional<TripRecording> FromText(const std::string& text, std::string* error);
  bool Save(const std::filesystem::path& file, std::string* error) const;  // atomic
  static std::optional<TripRecording> Load(const std::filesystem::path& file, std::string* error);

  // Where "Save replay" puts trip N: <data folder>/replays/trip-N.json.
  static std::filesystem::path DefaultPath(int tripNumber);
};

}  // namespace game
