// GPGSIds: the identifiers that bind the game to its entry in the game services — one leaderboard
// and seven achievements. Configuration values, read from data/gameservices.json at start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct GPGSIds {
  static std::string leaderboard_highscore__number_of_trips;
  static std::string achievement_minibus_driver;
  static std::string achievement_public_bus_driver;
  static std::string achievement_school_bus_driver;
  static std::string achievement_tourist_bus_driver;
  static std::string achievement_professional_bus_driver;
  static std::string achievement_best_living_bus_driver;
  static std::string achievement_best_bus_driver_ever;

  // The seven achievement constants by name, in the table's order.
  static std::vector<std::pair<const char*, std::string*>> Achievements();
  // The value of a constant by its name; nullptr for an unknown name.
  static const std::string* ByName(const std::string& constant);
  // Reads "ids" of the file; false and *error (file, entry) when one is missing, empty or twice.
  static bool Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace game
