// AchievementCatalogue: read and checked whole; the ids come from GPGSIds.
#include "game/services/AchievementCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/services/GPGSIds.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

// Loads the seven achievements and the screen texts in two languages from one JSON file into
// static tables that the toast, the screens and LocalGameServices read. Load builds everything in
// locals and moves it into the statics as its last step, so a rejected file leaves the earlier
// tables standing. It copies the ids out of GPGSIds, so GPGSIds::Load has to run first. Language
// picks the index shared by the text tables and each entry's names and conditions, and Current
// supplies the live number that a goal's target is compared with.
std::vector<AchievementInfo> AchievementCatalogue::entries;
// Indexed by Language(): 0 holds the "en" texts, 1 the "de" texts.
std::map<std::string, std::string> AchievementCatalogue::texts_[2];

namespace {

// Accepts exactly seven characters, '#' and three hex pairs: "#FF8000" gives 255, 128, 0. On
// failure *out is left as it was.
bool ParseColor(const std::string& hex, vx::Color* out) {
  unsigned r = 0, g = 0, b = 0;
  if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) return false;
  *out = vx::Color::RGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return true;
}

// Has to stay in step with the branches in Current: a name listed only here would load, but its
// goal would read 0 for ever.
const char* const kStats[] = {"trips", "planets", "cash", "noCredit", "satisfaction"};

}  // namespace

bool AchievementCatalogue::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what;
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot be opened");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto list = doc.find("achievements");
  // The fixed count also keeps constants[i] below within its seven elements.
  if (list == doc.end() || !list->is_array() || list->size() != 7) return fail("achievements: seven entries expected");
  std::vector<AchievementInfo> read;
  const auto constants = GPGSIds::Achievements();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string at = "achievements[" + std::to_string(i) + "]";
    AchievementInfo info;
    if (!e.is_object()) return fail(at + ": not an object");
    info.constant = e.value("constant", "");
    // Entries must come in the order of GPGSIds::Achievements(), so a swapped or misspelt entry is
    // reported instead of taking another one's id.
    if (info.constant != constants[i].first) return fail(at + ".constant: " + constants[i].first + " expected");
    // A copy of the value as it is now; a later GPGSIds::Load does not reach it until this table
    // is loaded again.
    info.id = *constants[i].second;
    info.glyph = e.value("glyph", "");
    if (!ParseColor(e.value("color", ""), &info.color)) return fail(at + ".color: #RRGGBB expected");
    const char* langs[2] = {"en", "de"};
    for (int l = 0; l < 2; ++l) {
      const auto t = e.find(langs[l]);
      if (t == e.end() || !t->is_object() || !t->contains("name") || !t->contains("condition") ||
          !(*t)["name"].is_string() || !(*t)["condition"].is_string())
        return fail(at + "." + langs[l] + ": name and condition expected");
      info.name[l] = (*t)["name"].get<std::string>();
      info.condition[l] = (*t)["condition"].get<std::string>();
    }
    const auto goals = e.find("goals");
    if (goals == e.end() || !goals->is_array() || goals->empty()) return fail(at + ".goals: missing");
    for (std::size_t k = 0; k < goals->size(); ++k) {
      const nlohmann::json& g = (*goals)[k];
      const std::string gat = at + ".goals[" + std::to_string(k) + "]";
      // A goal that is not an object becomes an empty stat with target 0 and is turned away by the
      // stat check.
      AchievementGoal goal{g.is_object() ? g.value("stat", "") : "", g.is_object() ? g.value("target", 0.0) : 0.0};
      if (std::find(std::begin(kStats), std::end(kStats), goal.stat) == std::end(kStats)) return fail(gat + ".stat: unknown");
      // AchievementsScreen divides by the target, so zero must not get through.
      if (!(goal.target > 0)) return fail(gat + ".target: must be above 0");
      info.goals.push_back(goal);
    }
    read.push_back(std::move(info));
  }
  std::map<std::string, std::string> texts[2];
  const auto t = doc.find("texts");
  if (t == doc.end() || !t->is_object()) return fail("texts: missing");
  const char* langs[2] = {"en", "de"};
  for (int l = 0; l < 2; ++l) {
    const auto lang = t->find(langs[l]);
    if (lang == t->end() || !lang->is_object()) return fail(std::string("texts.") + langs[l] + ": missing");
    for (const auto& [key, value] : lang->items()) {
      if (!value.is_string()) return fail(std::string("texts.") + langs[l] + "." + key + ": not a string");
      texts[l][key] = value.get<std::string>();
    }
  }
  // Each English key needs a German partner, or Text would show the bare key in German. Extra
  // German keys are accepted.
  for (const auto& [key, value] : texts[0])
    if (!texts[1].count(key)) return fail("texts.de." + key + ": missing");
  // Nothing can be rejected from here on. Pointers handed out by ById before this point no longer
  // hold.
  entries = std::move(read);
  texts_[0] = std::move(texts[0]);
  texts_[1] = std::move(texts[1]);
  return true;
}

// The pointer leads into entries and lasts until the next successful Load. LocalGameServices also
// uses a null result to refuse unknown ids.
const AchievementInfo* AchievementCatalogue::ById(const std::string& id) {
  for (const AchievementInfo& a : entries)
    if (a.id == id) return &a;
  return nullptr;
}

int AchievementCatalogue::Language() {
  const TextManager* tm = TextManager::instance.Get();
  // Without a TextManager the answer is English; any language number other than 0 becomes 1, which
  // keeps the two-element arrays in range.
  return tm && tm->GetCurrentLanguage() != 0 ? 1 : 0;
}

const std::string& AchievementCatalogue::Text(const std::string& key) {
  const auto& table = texts_[Language()];
  const auto it = table.find(key);
  if (it != table.end()) return it->second;
  // Gives an unknown key something to be referenced by. The next unknown key on the same thread
  // overwrites it, so copy the text if it must last.
  static thread_local std::string fallback;
  fallback = key;
  return fallback;
}

double AchievementCatalogue::Current(const std::string& stat, const Global& g) {
  if (stat == "trips") return g.trips;
  if (stat == "planets") return g.GetVisitedPlanetsCount();
  if (stat == "cash") return g.money;
  // A yes/no stat expressed as 1 or 0, so a target of 1 is met exactly while there are no credit
  // costs.
  if (stat == "noCredit") return g.GetCreditCosts() == 0 ? 1 : 0;
  if (stat == "satisfaction") return g.satisfaction;
  return 0;
}

}  // namespace game
