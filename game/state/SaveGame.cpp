// SaveGame: building the record from the state, writing the compact document, and reading it
// back tolerantly (by name, unknown members ignored) but never half-way: a bad document changes
// nothing.
#include "game/state/SaveGame.h"

#include "game/state/Global.h"
#include "game/state/JsonCodec.h"

namespace game {

namespace {
constexpr int kMaxDepth = 32;  // the document itself is 3 deep; anything far deeper is not a save
}

SaveGame SaveGame::FromGlobal(const Global& g) {
  SaveGame s;
  s.money = g.money;
  s.bus = g.bus;
  s.credit.assign(g.credit.begin(), g.credit.end());
  s.satisfaction = g.satisfaction;
  s.planetNumber = g.planetNumber;
  s.newsEvents = g.newsEvents;
  s.trips = g.trips;
  s.visitedPlanets = g.visitedPlanets;
  return s;
}

void SaveGame::ApplyTo(Global& g) const {
  g.money = money;
  g.bus = bus;
  // The credit costs add exactly four slots: a shorter list means free slots, extra ones are dropped.
  g.credit = {0, 0, 0, 0};
  for (std::size_t i = 0; i < credit.size() && i < g.credit.size(); ++i) g.credit[i] = credit[i];
  g.satisfaction = satisfaction;
  g.planetNumber = planetNumber;
  g.newsEvents = newsEvents;
  g.trips = trips;
  g.visitedPlanets = visitedPlanets;
}

std::string SaveGame::ToText() const {
  return ToJson<SaveJson>(*this, WriteMode::Save).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::optional<SaveGame> SaveGame::Parse(const std::string& text, std::string* error) {
  bool tooDeep = false;
  Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json doc = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
  if (tooDeep || doc.is_discarded()) {
    if (error) *error = tooDeep ? "nested too deeply" : "not valid JSON (or not UTF-8)";
    return std::nullopt;
  }
  ReadContext ctx;
  SaveGame record;
  if (!FromJson(doc, record, ctx)) {
    if (error) *error = ctx.error;
    return std::nullopt;
  }
  return record;
}

}  // namespace game
