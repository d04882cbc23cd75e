// AchievementCatalogue: how the local achievements screen presents the seven achievements —
// name and condition in both languages, icon, the goals its progress is measured by — and the
// texts of the local game-services screens. Read from data/gameservices.json after GPGSIds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Color.h"

namespace game {

class Global;

struct AchievementGoal {
  std::string stat;  // "trips", "planets", "cash", "noCredit" (1 = no credit taken), "satisfaction"
  double target = 0;
};

struct AchievementInfo {
  std::string constant;  // the GPGSIds constant
  std::string id;        // its value
  std::string glyph;     // drawn on the icon
  vx::Color color;
  std::string name[2], condition[2];  // English, German
  std::vector<AchievementGoal> goals;
};

class AchievementCatalogue {
 public:
  static std::vector<AchievementInfo> entries;  // in the table's order

  // False and *error (file, entry, field) when the file is broken; nothing is replaced then.
  static bool Load(const std::filesystem::path& file, std::string* error);
  static const AchievementInfo* ById(const std::string& id);
  // A screen text in the current language (the key itself when unknown).
  static const std::string& Text(const std::string& key);
  static int Language();  // 0 English, 1 German: the text catalogue's current language
  // The value of a goal's stat in the game state.
  static double Current(const std::string& stat, const Global& g);

 private:
  static std::map<std::string, std::string> texts_[2];
};

}  // namespace game
