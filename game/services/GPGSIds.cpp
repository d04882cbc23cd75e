// GPGSIds: the eight identifiers, checked whole before any is replaced.
#include "game/services/GPGSIds.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace game {

// Holds the service identifiers as static strings that stay empty until Load fills them from the
// "ids" object of a JSON file. Achievements pairs each achievement's name with the address of its
// string, and both the lookup by name and the loader work through that table. Load checks all
// values first and assigns them in a second pass, so a bad file changes none.
std::string GPGSIds::leaderboard_highscore__number_of_trips;
std::string GPGSIds::achievement_minibus_driver;
std::string GPGSIds::achievement_public_bus_driver;
std::string GPGSIds::achievement_school_bus_driver;
std::string GPGSIds::achievement_tourist_bus_driver;
std::string GPGSIds::achievement_professional_bus_driver;
std::string GPGSIds::achievement_best_living_bus_driver;
std::string GPGSIds::achievement_best_bus_driver_ever;

// The order matters: AchievementCatalogue::Load compares its entries with this table index by
// index. The pointers lead to statics and stay valid; the strings behind them change with Load.
std::vector<std::pair<const char*, std::string*>> GPGSIds::Achievements() {
  return {{"achievement_minibus_driver", &achievement_minibus_driver},
          {"achievement_public_bus_driver", &achievement_public_bus_driver},
          {"achievement_school_bus_driver", &achievement_school_bus_driver},
          {"achievement_tourist_bus_driver", &achievement_tourist_bus_driver},
          {"achievement_professional_bus_driver", &achievement_professional_bus_driver},
          {"achievement_best_living_bus_driver", &achievement_best_living_bus_driver},
          {"achievement_best_bus_driver_ever", &achievement_best_bus_driver_ever}};
}

// The leaderboard is asked for separately because Achievements() leaves it out. A known name gives
// a pointer even before Load, then to an empty string.
const std::string* GPGSIds::ByName(const std::string& constant) {
  if (constant == "leaderboard_highscore__number_of_trips") return &leaderboard_highscore__number_of_trips;
  for (const auto& [name, value] : Achievements())
    if (constant == name) return value;
  return nullptr;
}

bool GPGSIds::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what;
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot be opened");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto ids = doc.find("ids");
  if (ids == doc.end() || !ids->is_object()) return fail("ids: missing");
  std::vector<std::pair<const char*, std::string*>> all = Achievements();
  // Put in front so that the leaderboard's id passes the same checks, including the one for
  // duplicates across all eight.
  all.insert(all.begin(), {"leaderboard_highscore__number_of_trips", &leaderboard_highscore__number_of_trips});
  std::vector<std::string> values;
  std::set<std::string> seen;
  for (const auto& [name, target] : all) {
    const auto it = ids->find(name);
    if (it == ids->end() || !it->is_string() || it->get<std::string>().empty())
      return fail(std::string("ids.") + name + ": missing or empty");
    // Ids are looked up by value, and AchievementCatalogue::ById stops at the first match, so a
    // shared id would hide the second achievement.
    if (!seen.insert(it->get<std::string>()).second) return fail(std::string("ids.") + name + ": used twice");
    values.push_back(it->get<std::string>());
  }
  // values was filled in the order of all, one for each element, so the same index fits both.
  for (std::size_t i = 0; i < all.size(); ++i) *all[i].second = values[i];
  return true;
}

}  // namespace game
