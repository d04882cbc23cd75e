// CareerStatsView: formats the career record; every figure is read, none is derived here but the
// two ratios CareerStats itself offers.
#include "game/controlroom/CareerStatsView.h"

#include "game/services/TextManager.h"
#include "game/state/CareerStats.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Turns the career record into markup lines and keeps them in the current language. OnEnable and
// Update both go through Refresh, which hands the global record to StatsText; that builds one line
// per figure with Row, and the words come from Txt. Without a text catalogue the text id itself is
// shown.
std::string Txt(const std::string& id) {
  TextManager* t = TextManager::instance.Get();
  return t ? t->GetText(id) : id;
}

std::string Row(const std::string& id, const std::string& value) {
  return "<color=#96AACD>" + Txt(id) + "</color>  <b>" + value + "</b>\n";
}

}  // namespace

std::string CareerStatsView::StatsText(const CareerStats& s) {
  std::string out = "<b>" + Txt("stats_title") + "</b>\n";
  std::string routes;
  // Text ids count from 1 while the array counts from 0: tripsPerRoute[0] stands beside
  // stats_route1.
  for (int r = 0; r < CareerStats::kRouteTypes; ++r) {
    if (r) routes += "  ·  ";
    routes += Txt("stats_route" + std::to_string(r + 1)) + " " + std::to_string(s.tripsPerRoute[static_cast<size_t>(r)]);
  }
  out += Row("stats_routes", routes);
  out += Row("stats_onTime", std::to_string(s.OnTimePercent()) + " % (" + std::to_string(s.onTimeTrips) + " / " +
                                  std::to_string(s.settledTrips) + ")");
  out += Row("stats_average", "$\u00a0" + std::to_string(s.AverageResult()));
  // A best trip number of 0 means there is none yet, so a dash replaces the amount.
  out += Row("stats_best", s.bestTrip > 0 ? "$\u00a0" + std::to_string(s.bestResult) + " (" + Txt("ledger_trip") +
                                                std::to_string(s.bestTrip) + ")"
                                          : std::string("–"));
  out += Row("stats_distance", std::to_string(s.distance) + " " + Txt("stats_lightminutes"));
  out += Row("stats_fines", "$\u00a0" + std::to_string(s.finesPaid));
  return out;
}

void CareerStatsView::OnEnable() { Refresh(); }

void CareerStatsView::Update() {
  TextManager* t = TextManager::instance.Get();
  if (t && t->GetCurrentLanguage() != shownLanguage_) Refresh();
}

void CareerStatsView::Refresh() {
  Global* g = Global::inst.Get();
  vx::Text* text = statsText.Get();
  if (!g || !text) return;
  // Noted only when the text can be written, so a refresh that returned early leaves the
  // difference standing and Update tries again.
  if (TextManager* t = TextManager::instance.Get()) shownLanguage_ = t->GetCurrentLanguage();
  text->SetText(StatsText(g->careerStats));
}

}  // namespace game
