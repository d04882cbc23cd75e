// CareerStatsView: the overview's career record — trips per route type, on-time rate, average
// result, best trip, distance driven and fines paid — shown from Global.careerStats.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

struct CareerStats;

class CareerStatsView : public vx::Component {
 public:
  vx::Ref<vx::Text> statsText;

  void OnEnable() override;  // the record as it is now
  void Update() override;    // follows a language change
  void Refresh();

  // The record as markup lines in the current language.
  static std::string StatsText(const CareerStats& stats);

 private:
  int shownLanguage_ = -1;
};

}  // namespace game
