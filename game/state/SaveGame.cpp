// SaveGame: writing the saved fields of Global in their fixed order, and reading them back by
// name through the same table; a bad document changes nothing.
#include "game/state/SaveGame.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/Global.h"
#include "game/state/JsonCodec.h"

namespace game {

namespace {
constexpr int kMaxDepth = 32;  // the document itself is 3 deep; anything far deeper is not a save
// Without these two there is no company to load: `{}` would become money 0 and an empty bus.
constexpr const char* kRequired[] = {"money", "bus"};
}  // namespace

std::string SaveGame::ToText(const Global& g) {
  std::vector<std::pair<const char*, SaveJson>> members;
  const_cast<Global&>(g).VisitFields([&](const char* name, const auto& field, const auto& facts) {
    if (facts.save < 0 || (facts.omitSave && facts.omitSave(field))) return;
    const auto slot = static_cast<std::size_t>(facts.save);
    if (members.size() <= slot) members.resize(slot + 1);
    members[slot] = {name, ToJson<SaveJson>(field, WriteMode::Save)};
  });
  SaveJson doc = SaveJson::object();
  for (auto& [name, value] : members)
    if (name) doc[name] = std::move(value);
  return doc.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

bool SaveGame::Load(const std::string& text, Global& g, std::string* error) {
  auto fail = [&](const std::string& problem) {
    if (error) *error = problem;
    return false;
  };
  bool tooDeep = false;
  Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  const Json doc = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
  if (tooDeep) return fail("nested too deeply");
  if (doc.is_discarded()) return fail("not valid JSON (or not UTF-8)");
  if (!doc.is_object()) return fail("not a JSON object");
  for (const char* name : kRequired)
    if (!doc.contains(name)) return fail(std::string("no \"") + name + "\": not a saved game");

  ReadContext ctx;
  ctx.repair = true;
  std::vector<std::function<void()>> assignments;
  bool ok = true;
  g.VisitFields([&](const char* name, auto& field, const auto& facts) {
    if (!ok || facts.save < 0) return;
    ctx.path = name;
    auto it = doc.find(name);
    auto assign = ReadStaged(it == doc.end() ? nullptr : &*it, field, ctx);
    if (!assign && facts.omitSave) {
      // An added member that does not read is dropped; the company in the rest of the save is not.
      ctx.repairs.push_back(ctx.error + "; dropped");
      ctx.error.clear();
      assign = ReadStaged(nullptr, field, ctx);
    }
    if (!assign) ok = false;
    else assignments.push_back(std::move(assign));
  });
  if (!ok) return fail(ctx.error);
  for (auto& assign : assignments) assign();
  for (const std::string& change : ctx.repairs) vx::Log::Warning("Saved game repaired: ", change);
  g.ClampLoadedValues();
  return true;
}

}  // namespace game
