// MapCatalogue tests: the authored map passes and has the shape the game needs (every distance
// class, a connected graph, bars and labels clear of other planets, the special planets), and
// broken map files stop loading with a message naming the file, the entry and the field.
#include "game/starmap/MapCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

// Tests MapCatalogue from two sides. The real-data tests share one copy of the authored map,
// loaded by RealMap on first use, and check its balance, its streets and, with the geometry
// helpers, its layout. The fixture tests build a small valid map in memory, write it to a folder
// of their own and load it from there. For the error cases, one change is made to a new fixture
// and the whole message is compared, so a reworded message needs its table entry changed too.
const std::filesystem::path kData = std::filesystem::path(VX_SOURCE_DIR) / "data";

// The static is filled once per run, and a failed load is kept as well, not retried. The first
// caller then records the loader's message, and each caller gets an exception, which fails its
// test before the empty optional is read.
const MapCatalogue& RealMap() {
  static const std::optional<MapCatalogue> map = [] {
    std::string error;
    auto m = MapCatalogue::Load(kData, &error);
    EXPECT_TRUE(m) << error;
    return m;
  }();
  if (!map) throw std::runtime_error("map did not load");
  return *map;
}

// Distance from p to the nearest point of the segment a–b. Clamping t to 0..1 measures to an end
// when p lies beyond it: with a at (0,0), b at (200,0) and p at (230,40), t is 1.15, becomes 1,
// and the result is 50. The two ends must not share a position, or the division has a zero
// divisor.
double SegmentDistance(const PlanetRecord& p, const PlanetRecord& a, const PlanetRecord& b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Box in map pixels with x0 <= x1 and y0 <= y1; y grows upwards, so y1 is the top edge.
struct Rect {
  double x0, y0, x1, y1;
};
// The name label sits 60 px above the button; width estimated for an 18 px bold font.
Rect LabelOf(const PlanetRecord& p) {
  // A six-letter name gives 82 px, 41 to each side of the planet. Only the English name is
  // measured.
  const double w = 11.0 * static_cast<double>(p.nameEnglish.size()) + 16.0;
  return {p.x - w / 2, p.y + 46, p.x + w / 2, p.y + 74};
}
constexpr double kButtonRadius = 28;

TEST(MapCatalogueRealData, PlanetsCoverEveryTypeAndTheSpecialRoles) {
  const MapCatalogue& map = RealMap();
  std::map<int, int> perType;
  for (const PlanetRecord& p : map.planets()) ++perType[p.planetType];
  // The map's index operator creates a zero for a type that never occurred, so a missing type
  // fails here with its number.
  for (int t = 0; t < MapCatalogue::kPlanetTypeCount; ++t) EXPECT_GE(perType[t], 3) << "planet type " << t;

  const auto count = [&](auto pred) { return std::count_if(map.planets().begin(), map.planets().end(), pred); };
  EXPECT_GE(count([](const PlanetRecord& p) { return p.isBeamPlanet; }), 6);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.IsPrisonPlanet(); }), 1);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.difficultForTourists; }), 3);
  // The condition thresholds the offers react to must all occur somewhere.
  EXPECT_GE(count([](const PlanetRecord& p) { return p.unemployment == 20; }), 1);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.conflict > 10; }), 1);
  // The conflict bands meet without overlap: 5 is outside this one, 6 to 10 are inside, and 11
  // belongs to the check above.
  EXPECT_GE(count([](const PlanetRecord& p) { return p.conflict > 5 && p.conflict <= 10; }), 3);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.conflict <= 2; }), 10);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.crime >= 6; }), 3);
  EXPECT_GE(count([](const PlanetRecord& p) { return p.unemployment <= 4 && p.conflict <= 5 && !p.IsPrisonPlanet(); }), 3);
  const PlanetRecord* prison = nullptr;
  for (const PlanetRecord& p : map.planets())
    if (p.IsPrisonPlanet()) prison = &p;
  // Must stop the test here, since the next check reads through the pointer. With several prison
  // planets the loop leaves the last one.
  ASSERT_NE(prison, nullptr);
  EXPECT_LE(prison->conflict, 10) << "the prisoners are only offered up to conflict 10";
  EXPECT_FALSE(map.planets()[MapCatalogue::kStartPlanet].IsPrisonPlanet());
}

TEST(MapCatalogueRealData, StreetsGiveEveryDistanceClassAndReasonableDegrees) {
  const MapCatalogue& map = RealMap();
  std::map<int, int> classes;
  std::set<int> routeTypes;
  for (const StreetRecord& s : map.streets()) {
    // The class comes from the street's width in pixels: a width of 160 counts as 250 lm.
    ++classes[MapCatalogue::DistanceClass(s.width)];
    routeTypes.insert(s.routeType);
    // Asks with the ends swapped and compares addresses, so the lookup must ignore direction and
    // return the catalogue's own record. Two streets between the same planets would fail too, as
    // only one of them can be returned.
    EXPECT_EQ(map.StreetBetween(s.connectedPlanets[1], s.connectedPlanets[0]), &s);
  }
  for (int d : {150, 250, 300, 400}) EXPECT_GE(classes[d], 3) << d << " lm";
  // Comparing whole sets catches both an unused route type and one outside 1 to 3.
  EXPECT_EQ(routeTypes, (std::set<int>{1, 2, 3}));
  EXPECT_GE(map.NeighboursOf(MapCatalogue::kStartPlanet).size(), 3u);
  int dead = 0;
  for (const PlanetRecord& p : map.planets()) {
    const auto n = map.NeighboursOf(p.id).size();
    EXPECT_LE(n, 5u) << p.nameEnglish;
    // Counts planets with fewer than two neighbours, where a trip can only turn back; the map may
    // have at most four.
    dead += n < 2;
  }
  EXPECT_LE(dead, 4);
}

TEST(MapCatalogueRealData, LayoutKeepsPlanetsLabelsAndBarsApart) {
  const MapCatalogue& map = RealMap();
  const auto& planets = map.planets();
  for (const PlanetRecord& a : planets) {
    const Rect la = LabelOf(a);
    // The label reaches highest and the button lowest, so the top edge is checked with one and the
    // bottom edge with the other.
    EXPECT_TRUE(la.x0 >= 0 && la.x1 <= 1920 && la.y1 <= 1080 && a.y - kButtonRadius >= 0) << a.nameEnglish;
    // Each pair is visited in both orders. The label-on-button check needs that, because a's label
    // may cover b while b's label is clear of a.
    for (const PlanetRecord& b : planets) {
      if (a.id == b.id) continue;
      // With a button radius of 28, a distance of 70 leaves a gap of 14 px between two buttons.
      EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 70) << a.nameEnglish << " / " << b.nameEnglish;
      const Rect lb = LabelOf(b);
      // Two boxes are apart when one lies wholly to one side of the other; touching edges pass.
      EXPECT_TRUE(la.x1 <= lb.x0 || lb.x1 <= la.x0 || la.y1 <= lb.y0 || lb.y1 <= la.y0)
          << "labels of " << a.nameEnglish << " and " << b.nameEnglish;
      // Finds the point of a's label nearest to b's centre. If the label spans x 59 to 141 and b
      // sits at 160 on the same height, the gap is 19, less than the radius, and the check fails.
      const double nx = std::clamp<double>(b.x, la.x0, la.x1), ny = std::clamp<double>(b.y, la.y0, la.y1);
      EXPECT_GE(std::hypot(b.x - nx, b.y - ny), kButtonRadius) << "label of " << a.nameEnglish << " on " << b.nameEnglish;
    }
  }
  // Two segments cross when the ends of each lie on different sides of the other. Planets are
  // looked up by id as an index, which works because the loader insists that an id equals its
  // position.
  const auto cross = [&](const StreetRecord& s, const StreetRecord& t) {
    const auto& a = planets[s.connectedPlanets[0]];
    const auto& b = planets[s.connectedPlanets[1]];
    const auto& c = planets[t.connectedPlanets[0]];
    const auto& d = planets[t.connectedPlanets[1]];
    // The sign of the cross product tells on which side of the line p–q the point r lies; a point
    // exactly on the line counts with the negative side.
    const auto side = [](const PlanetRecord& p, const PlanetRecord& q, const PlanetRecord& r) {
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) > 0;
    };
    return side(a, b, c) != side(a, b, d) && side(c, d, a) != side(c, d, b);
  };
  int crossings = 0;
  for (const StreetRecord& s : map.streets()) {
    for (const PlanetRecord& p : planets) {
      if (p.id == s.connectedPlanets[0] || p.id == s.connectedPlanets[1]) continue;
      // Leaves at least 12 px between a street's line and the button of a planet it does not
      // serve. Its own two ends are skipped above, as their distance is zero.
      EXPECT_GT(SegmentDistance(p, planets[s.connectedPlanets[0]], planets[s.connectedPlanets[1]]), 40)
          << s.nameEnglish << " passes " << p.nameEnglish;
    }
    for (const StreetRecord& t : map.streets()) {
      // Streets that meet at a planet share an end, leave fewer than four ids in the set and are
      // not crossings. Comparing ids counts each pair once.
      std::set<int> ends{s.connectedPlanets[0], s.connectedPlanets[1], t.connectedPlanets[0], t.connectedPlanets[1]};
      if (s.id < t.id && ends.size() == 4 && cross(s, t)) ++crossings;
    }
  }
  EXPECT_EQ(crossings, 0);
}

TEST(MapCatalogue, DistanceClassBoundaries) {
  // A boundary length belongs to the longer class: 199 is still 250 lm, 200 is already 300 lm.
  const std::pair<int, int> cases[] = {{0, 150}, {149, 150}, {150, 250}, {199, 250}, {200, 300}, {249, 300}, {250, 400}, {900, 400}};
  for (auto [length, lm] : cases) EXPECT_EQ(MapCatalogue::DistanceClass(length), lm) << length;
}

// A small valid map: 54 planets on a serpentine of 9 per row, each street joining i and i+1.
struct Fixture {
  // Either value may be set to null, and Load then leaves that file out.
  Json planets, streets;
  Fixture() {
    planets = Json{{"planetTypes", Json::array()}, {"planets", Json::array()}};
    for (int t = 0; t < MapCatalogue::kPlanetTypeCount; ++t)
      planets["planetTypes"].push_back({{"id", t}, {"nameEnglish", "T" + std::to_string(t)}, {"nameGerman", "T"},
                                        {"picture", "disc"}, {"baseColor", {0.1, 0.2, 0.3, 1}},
                                        {"accentColor", {1, 1, 1, 1}}, {"hasRings", false}});
    for (int i = 0; i < MapCatalogue::kPlanetCount; ++i) {
      // Odd rows run backwards so that the next planet is always adjacent: planet 8 ends row 0 at
      // (1700,100) and planet 9 starts row 1 right above it at (1700,250).
      const int row = i / 9, col = row % 2 ? 8 - i % 9 : i % 9;
      planets["planets"].push_back(
          {{"id", i}, {"nameEnglish", "P" + std::to_string(i)}, {"nameGerman", "P"}, {"planetType", i % 8},
           {"isBeamPlanet", i < 6}, {"nature", {i == 0 ? "Prison-Planet" : "Rock", "Fels"}},
           {"politicalSystem", {"Republic", "Republik"}}, {"unemployment", 5}, {"crime", 2}, {"policePresence", 3},
           {"conflict", 1}, {"difficultForTourists", false}, {"x", 100 + col * 200}, {"y", 100 + row * 150}});
    }
    streets = Json{{"streets", Json::array()}};
    // Gives 53 streets in a single chain, so taking out any one of them splits the map.
    for (int i = 0; i + 1 < MapCatalogue::kPlanetCount; ++i) {
      const auto& a = planets["planets"][i];
      const auto& b = planets["planets"][i + 1];
      // The loader compares the width with the distance between the two planets. Here that is 200
      // within a row and 150 between rows, so the cast drops nothing.
      const int w = static_cast<int>(std::hypot(a["x"].get<double>() - b["x"].get<double>(),
                                                a["y"].get<double>() - b["y"].get<double>()));
      streets["streets"].push_back({{"id", i}, {"nameEnglish", "S" + std::to_string(i)}, {"nameGerman", "S"},
                                    {"connectedPlanets", {i, i + 1}}, {"routeType", 1 + i % 3}, {"width", w}});
    }
  }
  // Writes both files into a fresh folder named "data" and loads it.
  std::optional<MapCatalogue> Load(const std::string& tag, std::string& error) const {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("starmap_" + tag) / "data";
    // Clears what an earlier run left, otherwise the case without a streets file would find the
    // old one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!planets.is_null()) std::ofstream(dir / "planets.json") << planets.dump(1);
    if (!streets.is_null()) std::ofstream(dir / "streets.json") << streets.dump(1);
    return MapCatalogue::Load(dir, &error);
  }
};

TEST(MapCatalogueFixture, ValidFixtureLoadsAndAnswersNeighbourQueries) {
  std::string error;
  auto map = Fixture().Load("valid", error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->NeighboursOf(2), (std::vector<int>{1, 3}));
  EXPECT_EQ(map->NeighboursOf(53), (std::vector<int>{52}));
  // An id outside the map gives an empty list, not an error.
  EXPECT_TRUE(map->NeighboursOf(99).empty());
  ASSERT_NE(map->StreetBetween(10, 9), nullptr);
  EXPECT_EQ(map->StreetBetween(10, 9)->id, 9);
  // Planets 0 and 2 are linked only through planet 1, and the lookup does not follow routes.
  EXPECT_EQ(map->StreetBetween(0, 2), nullptr);
  EXPECT_TRUE(map->planets()[0].IsPrisonPlanet());
  EXPECT_EQ(map->planets()[4].politicalSystem[1], "Republik");
}

TEST(MapCatalogueFixture, BrokenFilesNameFileEntryAndField) {
  struct Case {
    const char* tag;
    std::function<void(Fixture&)> breakIt;
    std::string message;
  };
  const Case cases[] = {
      {"street_end", [](Fixture& f) { f.streets["streets"][3]["connectedPlanets"][1] = 60; },
       R"(data/streets.json: street 3 ("S3"): connectedPlanets[1] = 60 is not a planet id)"},
      {"missing_crime", [](Fixture& f) { f.planets["planets"][5].erase("crime"); },
       R"(data/planets.json: planet 5 ("P5"): crime is missing)"},
      {"missing_name", [](Fixture& f) { f.planets["planets"][6].erase("nameEnglish"); },
       R"(data/planets.json: planet 6: nameEnglish is missing)"},
      {"id_order", [](Fixture& f) { f.planets["planets"][9]["id"] = 10; },
       R"(data/planets.json: planets[9]: id = 10 must equal its position 9)"},
      {"type_range", [](Fixture& f) { f.planets["planets"][4]["planetType"] = 8; },
       R"(data/planets.json: planet 4 ("P4"): planetType = 8 is outside 0..7)"},
      {"wrong_type", [](Fixture& f) { f.planets["planets"][7]["unemployment"] = "high"; },
       R"(data/planets.json: planet 7 ("P7"): unemployment must be a whole number)"},
      {"bool_type", [](Fixture& f) { f.planets["planets"][8]["isBeamPlanet"] = 1; },
       R"(data/planets.json: planet 8 ("P8"): isBeamPlanet must be true or false)"},
      {"one_language", [](Fixture& f) { f.planets["planets"][11]["nature"] = {"Rock"}; },
       R"(data/planets.json: planet 11 ("P11"): nature must be a list of two texts [English, German])"},
      {"german_empty", [](Fixture& f) { f.planets["planets"][12]["politicalSystem"][1] = ""; },
       R"(data/planets.json: planet 12 ("P12"): politicalSystem[1] (German) must be a non-empty text)"},
      {"street_german", [](Fixture& f) { f.streets["streets"][2].erase("nameGerman"); },
       R"(data/streets.json: street 2 ("S2"): nameGerman is missing)"},
      {"type_colour", [](Fixture& f) { f.planets["planetTypes"][6]["baseColor"][2] = 2; },
       R"(data/planets.json: planet type 6 ("T6"): baseColor[2] must be a number from 0 to 1)"},
      {"position", [](Fixture& f) { f.planets["planets"][13]["y"] = 1200; },
       R"(data/planets.json: planet 13 ("P13"): y = 1200 is outside 0..1080)"},
      {"route_type", [](Fixture& f) { f.streets["streets"][5]["routeType"] = 4; },
       R"(data/streets.json: street 5 ("S5"): routeType = 4 is outside 1..3)"},
      {"width", [](Fixture& f) { f.streets["streets"][3]["width"] = 500; },
       R"(data/streets.json: street 3 ("S3"): width = 500 differs from the distance 200 between planets 3 and 4)"},
      {"duplicate", [](Fixture& f) {
         // Takes the next free id and reverses the ends of street 0, so the duplicate must be
         // found whatever the direction.
         f.streets["streets"].push_back({{"id", 53}, {"nameEnglish", "S53"}, {"nameGerman", "S"},
                                         {"connectedPlanets", {1, 0}}, {"routeType", 1}, {"width", 200}});
       },
       R"(data/streets.json: street 53 ("S53"): connectedPlanets joins the same planets as street 0 ("S0"))"},
      {"loop", [](Fixture& f) { f.streets["streets"][4]["connectedPlanets"] = {4, 4}; },
       R"(data/streets.json: street 4 ("S4"): connectedPlanets joins planet 4 to itself)"},
      {"disconnected", [](Fixture& f) { f.streets["streets"].erase(52); },
       R"(data/streets.json: planet 53 ("P53") cannot be reached from planet 2 by any street)"},
      {"start_alone", [](Fixture& f) {
         // Cut both streets at planet 2 (1–2 and 2–3) and renumber the rest.
         f.streets["streets"].erase(2);
         // The higher index goes first: erasing street 1 before it would slide street 2 down into
         // its place.
         f.streets["streets"].erase(1);
         // The 51 streets left get ids 0 to 50 again, so that old street 3 becomes 1 and ids match
         // positions.
         for (std::size_t i = 0; i < f.streets["streets"].size(); ++i) f.streets["streets"][i]["id"] = i;
       },
       R"(data/streets.json: no street leaves the start planet 2 ("P2"))"},
      {"few_beams", [](Fixture& f) { f.planets["planets"][0]["isBeamPlanet"] = false; },
       R"(data/planets.json: only 5 planets have isBeamPlanet, at least 6 needed)"},
      {"no_prison", [](Fixture& f) { f.planets["planets"][0]["nature"][0] = "Prison planet"; },
       R"(data/planets.json: no planet has nature[0] "Prison-Planet"; the prisoners' group needs one)"},
      {"planet_count", [](Fixture& f) { f.planets["planets"].erase(53); },
       R"(data/planets.json: planets has 53 entries, needs 54)"},
      {"no_file", [](Fixture& f) { f.streets = Json(); }, R"(data/streets.json: cannot be read (No such file or directory))"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps one case's damage out of the next. Each change should
    // break a single rule, because only one message is compared.
    Fixture f;
    c.breakIt(f);
    std::string error;
    EXPECT_FALSE(f.Load(c.tag, error)) << c.tag;
    EXPECT_EQ(error, c.message) << c.tag;
  }
}

TEST(MapCatalogueFixture, UnparsableFileIsNamed) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "starmap_garbage" / "data";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "planets.json") << "{ \"planets\": [ ";
  std::string error;
  // No streets.json exists in this folder either, so the messages here also show that the fault in
  // planets.json is reported first.
  EXPECT_FALSE(MapCatalogue::Load(dir, &error));
  EXPECT_EQ(error, "data/planets.json: not valid JSON (or not UTF-8)");
  // A folder in place of the file, and nesting past any catalogue's, are named the same way.
  std::filesystem::remove(dir / "planets.json");
  // The file had to be removed first, because a folder cannot be created at a path that a file
  // occupies.
  std::filesystem::create_directories(dir / "planets.json");
  EXPECT_FALSE(MapCatalogue::Load(dir, &error));
  EXPECT_EQ(error, "data/planets.json: cannot be read (it is a folder)");
  std::filesystem::remove_all(dir / "planets.json");
  // The brackets are never closed, so the text is not valid JSON either, but the depth limit must
  // be what is reported.
  std::ofstream(dir / "planets.json") << std::string(100000, '[');
  EXPECT_FALSE(MapCatalogue::Load(dir, &error));
  EXPECT_EQ(error, "data/planets.json: nested deeper than 64 levels");
}

}  // namespace
}  // namespace game
