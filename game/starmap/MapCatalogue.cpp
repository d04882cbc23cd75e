// MapCatalogue: reading and checking the map files. Every entry is read field by field so that
// the first problem can be reported as "file: entry (id and name): field …".
#include "game/starmap/MapCatalogue.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads the members of one JSON object; remembers the first problem as "<where>: <field> …".
class EntryReader {
 public:
  // Only stores references, so the entry and the error string must outlive the reader. Nothing is
  // looked up yet, which lets a reader be built on an entry that turns out not to be an object.
  EntryReader(const Json& obj, std::string where, std::string& error) : obj_(obj), where_(std::move(where)), error_(error) {}

  // Once the entry's name is read, messages say which entry it is by name too.
  void Rename(const std::string& where) { where_ = where; }
  const std::string& where() const { return where_; }

  bool Fail(const std::string& field, const std::string& problem) {
    // A later problem never overwrites the first one. The result is false in each case, so a check
    // can report and stop with a single return.
    if (error_.empty()) error_ = where_ + ": " + field + " " + problem;
    return false;
  }

  // Expects an object, which ReadHeader checks before the other fields are read. A missing key is
  // reported here, so callers only pass the failure on; the pointer leads into the parsed document
  // and lives as long as it does.
  const Json* Member(const char* key) {
    auto it = obj_.find(key);
    if (it == obj_.end()) {
      Fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }

  bool Bool(const char* key, bool& out) {
    const Json* v = Member(key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(key, "must be true or false");
    out = v->get<bool>();
    return true;
  }

  bool Float(const char* key, float& out, float lo, float hi) {
    const Json* v = Member(key);
    if (!v) return false;
    if (!v->is_number()) return Fail(key, "must be a number");
    out = v->get<float>();
    // Written as a negated "inside" test so that a value that compares false with everything is
    // refused too. The message casts the bounds to int, so it suits whole-number limits.
    if (!(out >= lo && out <= hi)) return Range(key, v->dump(), std::to_string(static_cast<int>(lo)), std::to_string(static_cast<int>(hi)));
    return true;
  }

  bool Text(const char* key, std::string& out) {
    const Json* v = Member(key);
    if (!v) return false;
    if (!v->is_string()) return Fail(key, "must be a text");
    out = v->get<std::string>();
    if (out.empty()) return Fail(key, "is empty");
    return true;
  }

  // A list of exactly two texts: [English, German].
  bool Texts2(const char* key, std::array<std::string, 2>& out) {
    const Json* v = Member(key);
    if (!v) return false;
    // The size is settled before the elements are indexed below.
    if (!v->is_array() || v->size() != 2) return Fail(key, "must be a list of two texts [English, German]");
    static constexpr const char* kLanguage[2] = {"English", "German"};
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
      if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty())
        return Fail(field, std::string("(") + kLanguage[i] + ") must be a non-empty text");
      out[i] = (*v)[i].get<std::string>();
    }
    return true;
  }

  bool Color(const char* key, std::array<float, 4>& out) {
    const Json* v = Member(key);
    if (!v) return false;
    if (!v->is_array() || v->size() != 4) return Fail(key, "must be a list of four numbers (RGBA 0..1)");
    for (std::size_t i = 0; i < 4; ++i) {
      // The type test comes first because get<float> throws on a value that is not a number.
      if (!(*v)[i].is_number() || (*v)[i].get<float>() < 0 || (*v)[i].get<float>() > 1)
        return Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be a number from 0 to 1");
      out[i] = (*v)[i].get<float>();
    }
    return true;
  }

  bool Range(const std::string& field, const std::string& value, const std::string& lo, const std::string& hi) {
    return Fail(field + " = " + value, "is outside " + lo + ".." + hi);
  }

 private:
  const Json& obj_;
  std::string where_;
  std::string& error_;
};

// Whole numbers with their allowed range, so a range problem names the field and its bounds.
bool ReadInt(EntryReader& r, const char* key, int& out, int lo, int hi) {
  const Json* v = r.Member(key);
  if (!v) return false;
  // Goes by how the number is written: 5 is accepted, 5.0 is a floating-point value and is
  // refused.
  if (!v->is_number_integer()) return r.Fail(key, "must be a whole number");
  // Compared as long long before narrowing; cast to int first, 4294967296 could turn into 0 and
  // pass the range check.
  const auto n = v->get<long long>();
  if (n < lo || n > hi) return r.Range(key, std::to_string(n), std::to_string(lo), std::to_string(hi));
  out = static_cast<int>(n);
  return true;
}

std::string Quoted(const std::string& name) { return "(\"" + name + "\")"; }

// Parses `file` and returns its list member `key`, or null with the problem in `error`.
const Json* OpenList(const std::filesystem::path& file, const std::string& shown, const char* key, Json& doc,
                     std::string& error) {
  std::string problem;
  const std::optional<std::string> text = vx::ReadWholeFile(file, &problem);
  if (!text) {
    // The reader's message names the full path; the catalogue's name is shown already.
    const std::size_t cause = problem.rfind("': ");
    // Keeps what follows the last "': ", three characters on from the match; a message ending in
    // "': not found" leaves "not found". Without that mark the whole message is shown.
    error = shown + ": cannot be read (" + (cause == std::string::npos ? problem : problem.substr(cause + 3)) + ")";
    return nullptr;
  }
  std::optional<Json> parsed = vx::ParseJsonBounded<Json>(*text, &problem);
  if (!parsed) {
    error = shown + ": " + problem;
    return nullptr;
  }
  // The document moves into the caller's variable because the returned pointer leads into it; the
  // caller must keep doc alive and unchanged while using the list.
  doc = std::move(*parsed);
  auto it = doc.is_object() ? doc.find(key) : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    error = shown + ": needs a list \"" + key + "\"";
    return nullptr;
  }
  return &*it;
}

// Reads the entry's id (which must equal its position) and English name; later messages name both.
bool ReadHeader(EntryReader& r, const Json& entry, const std::string& shown, const char* kind,
                std::size_t index, int& id, std::string& nameEnglish) {
  // Must come before any field is read, since Member searches the entry by key.
  if (!entry.is_object()) return r.Fail("", "must be an object");
  if (!ReadInt(r, "id", id, 0, 1 << 20)) return false;
  // Ids double as positions in the lists, so lookups by id can index directly. A gap, a repeated
  // id or a reordered entry stops here: id 4 at position 3 is refused.
  if (id != static_cast<int>(index)) return r.Fail("id = " + std::to_string(id), "must equal its position " + std::to_string(index));
  // Renamed in two steps, so that a missing or empty English name is still reported with the
  // entry's kind and id.
  r.Rename(shown + ": " + kind + " " + std::to_string(id));
  if (!r.Text("nameEnglish", nameEnglish)) return false;
  r.Rename(shown + ": " + kind + " " + std::to_string(id) + " " + Quoted(nameEnglish));
  return true;
}

}  // namespace

// The limits belong to the next class up: 149 gives 150, 150 gives 250, 200 gives 300, and 250 or
// more gives 400.
int MapCatalogue::DistanceClass(int length) {
  if (length < 150) return 150;
  if (length < 200) return 250;
  if (length < 250) return 300;
  return 400;
}

// Checks in dependency order: planet types, planets, streets, then the graph as a whole. The first
// problem ends the load and no partly filled catalogue gets out; error may be null if the caller
// does not want the message.
std::optional<MapCatalogue> MapCatalogue::Load(const std::filesystem::path& dataFolder, std::string* error) {
  std::string problem;
  MapCatalogue map;
  // Captures by reference, so it hands on whatever problem holds at the time of the call.
  auto fail = [&]() -> std::optional<MapCatalogue> {
    if (error) *error = problem;
    return std::nullopt;
  };
  // A path with a trailing separator has an empty filename; "data/map/" then takes "map" from its
  // parent path.
  const std::string folderName = dataFolder.filename().empty() ? dataFolder.parent_path().filename().string()
                                                               : dataFolder.filename().string();
  const std::string planetsShown = folderName + "/planets.json";
  const std::string streetsShown = folderName + "/streets.json";

  // Planet types.
  Json planetDoc;
  const Json* types = OpenList(dataFolder / "planets.json", planetsShown, "planetTypes", planetDoc, problem);
  if (!types) return fail();
  if (types->size() != kPlanetTypeCount) {
    problem = planetsShown + ": planetTypes has " + std::to_string(types->size()) + " entries, needs " +
              std::to_string(kPlanetTypeCount);
    return fail();
  }
  for (std::size_t i = 0; i < types->size(); ++i) {
    PlanetTypeRecord t;
    EntryReader r((*types)[i], planetsShown + ": planetTypes[" + std::to_string(i) + "]", problem);
    if (!ReadHeader(r, (*types)[i], planetsShown, "planet type", i, t.id, t.nameEnglish) ||
        !r.Text("nameGerman", t.nameGerman) || !r.Text("picture", t.picture) || !r.Color("baseColor", t.baseColor) ||
        !r.Color("accentColor", t.accentColor) || !r.Bool("hasRings", t.hasRings))
      return fail();
    // The colourblind accent is optional and starts as a copy of the normal one. It is read only
    // when present, because Color would report an absent key as an error; a present but malformed
    // value still fails the load.
    t.colourblindAccentColor = t.accentColor;
    if ((*types)[i].contains("colourblindAccentColor") && !r.Color("colourblindAccentColor", t.colourblindAccentColor))
      return fail();
    map.planetTypes_.push_back(std::move(t));
  }

  // Planets.
  auto planetsIt = planetDoc.find("planets");
  if (planetsIt == planetDoc.end() || !planetsIt->is_array()) {
    problem = planetsShown + ": needs a list \"planets\"";
    return fail();
  }
  // The exact count matters later: street ends are checked against kPlanetCount and then used as
  // indexes into planets_.
  if (planetsIt->size() != kPlanetCount) {
    problem = planetsShown + ": planets has " + std::to_string(planetsIt->size()) + " entries, needs " +
              std::to_string(kPlanetCount);
    return fail();
  }
  for (std::size_t i = 0; i < planetsIt->size(); ++i) {
    const Json& entry = (*planetsIt)[i];
    PlanetRecord p;
    EntryReader r(entry, planetsShown + ": planets[" + std::to_string(i) + "]", problem);
    // Ranges: unemployment 20 already makes every fare 0; conflict above 10 leaves only
    // business travellers and mercenaries, so higher values would add nothing.
    if (!ReadHeader(r, entry, planetsShown, "planet", i, p.id, p.nameEnglish) ||
        !r.Text("nameGerman", p.nameGerman) || !ReadInt(r, "planetType", p.planetType, 0, kPlanetTypeCount - 1) ||
        !r.Bool("isBeamPlanet", p.isBeamPlanet) || !r.Texts2("nature", p.nature) ||
        !r.Texts2("politicalSystem", p.politicalSystem) || !ReadInt(r, "unemployment", p.unemployment, 0, 20) ||
        !ReadInt(r, "crime", p.crime, 0, 10) || !ReadInt(r, "policePresence", p.policePresence, 0, 10) ||
        !ReadInt(r, "conflict", p.conflict, 0, 15) || !r.Bool("difficultForTourists", p.difficultForTourists) ||
        !r.Float("x", p.x, 0, 1920) || !r.Float("y", p.y, 0, 1080))
      return fail();
    map.planets_.push_back(std::move(p));
  }
  // Can only be counted once all planets are read, as no single entry shows whether enough of them
  // are beam planets.
  const auto beams = std::count_if(map.planets_.begin(), map.planets_.end(), [](const PlanetRecord& p) { return p.isBeamPlanet; });
  if (beams < kMinBeamPlanets) {
    problem = planetsShown + ": only " + std::to_string(beams) + " planets have isBeamPlanet, at least " +
              std::to_string(kMinBeamPlanets) + " needed";
    return fail();
  }
  if (std::none_of(map.planets_.begin(), map.planets_.end(), [](const PlanetRecord& p) { return p.IsPrisonPlanet(); })) {
    problem = planetsShown + ": no planet has nature[0] \"Prison-Planet\"; the prisoners' group needs one";
    return fail();
  }

  // Streets.
  Json streetDoc;
  const Json* streets = OpenList(dataFolder / "streets.json", streetsShown, "streets", streetDoc, problem);
  if (!streets) return fail();
  for (std::size_t i = 0; i < streets->size(); ++i) {
    const Json& entry = (*streets)[i];
    StreetRecord s;
    EntryReader r(entry, streetsShown + ": streets[" + std::to_string(i) + "]", problem);
    if (!ReadHeader(r, entry, streetsShown, "street", i, s.id, s.nameEnglish) ||
        !r.Text("nameGerman", s.nameGerman))
      return fail();
    const Json* ends = r.Member("connectedPlanets");
    if (!ends) return fail();
    if (!ends->is_array() || ends->size() != 2) {
      r.Fail("connectedPlanets", "must be a list of two planet ids");
      return fail();
    }
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string field = "connectedPlanets[" + std::to_string(k) + "]";
      if (!(*ends)[k].is_number_integer()) {
        r.Fail(field, "must be a whole number");
        return fail();
      }
      const auto id = (*ends)[k].get<long long>();
      // Checked as long long before the cast, so the ids stored below are valid indexes into
      // planets_.
      if (id < 0 || id >= kPlanetCount) {
        r.Fail(field + " = " + std::to_string(id), "is not a planet id");
        return fail();
      }
      s.connectedPlanets[k] = static_cast<int>(id);
    }
    if (s.connectedPlanets[0] == s.connectedPlanets[1]) {
      r.Fail("connectedPlanets", "joins planet " + std::to_string(s.connectedPlanets[0]) + " to itself");
      return fail();
    }
    // Compares with the streets accepted so far, so the message names the earlier one. This keeps
    // the answer of StreetBetween unambiguous.
    for (const StreetRecord& other : map.streets_) {
      if (other.Connects(s.connectedPlanets[0], s.connectedPlanets[1])) {
        r.Fail("connectedPlanets", "joins the same planets as street " + std::to_string(other.id) + " " + Quoted(other.nameEnglish));
        return fail();
      }
    }
    // The x and y ranges span 1920 by 1080, a diagonal of about 2202.9. That truncates to 2202,
    // and with the tolerance of 1 below no width above 2203 could pass.
    if (!ReadInt(r, "routeType", s.routeType, 1, kRouteTypeCount) || !ReadInt(r, "width", s.width, 1, 2203)) return fail();
    // The bar is drawn from centre to centre, so its width must be that distance; otherwise the
    // trip length would not match what the player sees.
    const PlanetRecord& a = map.planets_[static_cast<std::size_t>(s.connectedPlanets[0])];
    const PlanetRecord& b = map.planets_[static_cast<std::size_t>(s.connectedPlanets[1])];
    // The cast drops the fraction, and a difference of 1 is allowed so that a rounded width passes
    // as well. Centres 300 apart in x and 400 in y give 500, so 499 to 501 are accepted.
    const int span = static_cast<int>(std::hypot(a.x - b.x, a.y - b.y));
    if (std::abs(s.width - span) > 1) {
      r.Fail("width = " + std::to_string(s.width), "differs from the distance " + std::to_string(span) + " between planets " +
                                                      std::to_string(a.id) + " and " + std::to_string(b.id));
      return fail();
    }
    map.streets_.push_back(std::move(s));
  }

  // The whole graph: every planet reachable from the start planet.
  std::vector<bool> reached(kPlanetCount, false);
  // Breadth-first search: the queue doubles as the list of planets found and is never shortened.
  // The loop goes by index because push_back may move the elements while it runs.
  std::vector<int> queue{kStartPlanet};
  reached[kStartPlanet] = true;
  for (std::size_t q = 0; q < queue.size(); ++q)
    for (int n : map.NeighboursOf(queue[q]))
      if (!reached[static_cast<std::size_t>(n)]) {
        // Marked when queued, not when visited, so a planet reachable by several streets enters
        // the queue once and the search ends even on circular routes.
        reached[static_cast<std::size_t>(n)] = true;
        queue.push_back(n);
      }
  // Only the start planet was found. An empty street list also ends up here, and gets this clearer
  // message instead of one about some unreachable planet.
  if (queue.size() == 1) {
    problem = streetsShown + ": no street leaves the start planet " + std::to_string(kStartPlanet) + " " +
              Quoted(map.planets_[kStartPlanet].nameEnglish);
    return fail();
  }
  // Goes in id order, so the unreachable planet with the lowest id is the one named.
  for (const PlanetRecord& p : map.planets_) {
    if (!reached[static_cast<std::size_t>(p.id)]) {
      problem = streetsShown + ": planet " + std::to_string(p.id) + " " + Quoted(p.nameEnglish) +
                " cannot be reached from planet " + std::to_string(kStartPlanet) + " by any street";
      return fail();
    }
  }
  // On success the caller's error string is left untouched.
  return map;
}

// Looks at both ends, since a street can be travelled either way. Sorting makes the result
// independent of the order in the streets file; an id that no street touches gives an empty list.
std::vector<int> MapCatalogue::NeighboursOf(int id) const {
  std::vector<int> out;
  for (const StreetRecord& s : streets_) {
    if (s.connectedPlanets[0] == id) out.push_back(s.connectedPlanets[1]);
    else if (s.connectedPlanets[1] == id) out.push_back(s.connectedPlanets[0]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Null when no street joins the two. The pointer leads into streets_, so it must not be used after
// the catalogue is gone.
const StreetRecord* MapCatalogue::StreetBetween(int a, int b) const {
  for (const StreetRecord& s : streets_)
    if (s.Connects(a, b)) return &s;
  return nullptr;
}

}  // namespace game
