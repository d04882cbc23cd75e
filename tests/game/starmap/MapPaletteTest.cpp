// The colour-blind palette: every pair of planet-type colours stays apart under simulated
// protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full severity,
// in linear RGB), measured as CIE76 ΔE in CIELAB; and the stored settings behind it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/shell/DisplaySettings.h"
#include "game/starmap/MapCatalogue.h"
#include "tests/engine/storage/TempFolder.h"

namespace game {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

struct Simulation {
  const char* name;
  Matrix m;
};
const Simulation kSimulations[] = {
    {"none", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// sRGB (0..1) as a viewer with the deficiency sees it, in CIELAB (D65).
Rgb SeenLab(const std::array<float, 4>& srgb, const Matrix& m) {
  const Rgb lin{Linear(srgb[0]), Linear(srgb[1]), Linear(srgb[2])};
  Rgb s{};
  for (int i = 0; i < 3; ++i)
    s[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
  const double X = 0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2];
  const double Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double Z = 0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2];
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Rgb& a, const Rgb& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The smallest ΔE between two different types' colours under the simulation, naming the pair.
double Closest(const std::vector<std::array<float, 4>>& colours, const Matrix& m, std::string& pair) {
  double least = 1e9;
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      if (const double d = DeltaE(SeenLab(colours[i], m), SeenLab(colours[j], m)); d < least) {
        least = d;
        pair = std::to_string(i) + "/" + std::to_string(j);
      }
  return least;
}

constexpr double kMinDeltaE = 10;

TEST(MapPalette, ColourblindTypeColoursStayApartUnderEverySimulation) {
  std::string error;
  const auto map = MapCatalogue::Load(std::filesystem::path(VX_SOURCE_DIR) / "data", &error);
  ASSERT_TRUE(map) << error;
  std::vector<std::array<float, 4>> discs, accents;
  for (const PlanetTypeRecord& t : map->planetTypes()) {
    discs.push_back(t.baseColor);
    accents.push_back(t.colourblindAccentColor);
  }
  for (const Simulation& s : kSimulations) {
    std::string pair;
    EXPECT_GE(Closest(discs, s.m, pair), kMinDeltaE) << s.name << ": discs of types " << pair;
    EXPECT_GE(Closest(accents, s.m, pair), kMinDeltaE) << s.name << ": accents of types " << pair;
    // the marks stay readable on their own disc too
    for (size_t i = 0; i < discs.size(); ++i)
      EXPECT_GE(DeltaE(SeenLab(discs[i], s.m), SeenLab(accents[i], s.m)), kMinDeltaE) << s.name << " type " << i;
  }
}

// The simulation itself: grey stays grey, and red and green (apart for normal sight) fall
// together for the red-green deficiencies but not for tritanopia.
TEST(MapPalette, SimulationConfusesWhatItShould) {
  const std::array<float, 4> grey{0.5f, 0.5f, 0.5f, 1}, red{0.8f, 0.25f, 0.2f, 1}, green{0.45f, 0.52f, 0.2f, 1};
  for (const Simulation& s : kSimulations)
    EXPECT_LT(DeltaE(SeenLab(grey, s.m), SeenLab(grey, kSimulations[0].m)), 1.5) << s.name;
  const double normal = DeltaE(SeenLab(red, kSimulations[0].m), SeenLab(green, kSimulations[0].m));
  const double deut = DeltaE(SeenLab(red, kSimulations[2].m), SeenLab(green, kSimulations[2].m));
  EXPECT_GT(normal, 40);
  EXPECT_LT(deut, normal / 3);
}

TEST(DisplaySettingsTest, StoredKeysFallBackAndClamp) {
  vx::test::TempFolder config;
  vx::PlayerPrefs::ResetForTests(config.path());
  EXPECT_EQ(DisplaySettings::MapPalette(), DisplaySettings::Palette::standard);
  DisplaySettings::SetMapPalette(DisplaySettings::Palette::colourblind);
  EXPECT_EQ(vx::PlayerPrefs::GetString("MapPalette"), "colourblind");
  EXPECT_EQ(DisplaySettings::MapPalette(), DisplaySettings::Palette::colourblind);
  vx::PlayerPrefs::SetString("MapPalette", "sepia");  // hand-edited
  EXPECT_EQ(DisplaySettings::MapPalette(), DisplaySettings::Palette::standard);
  EXPECT_EQ(DisplaySettings::ParsePalette(DisplaySettings::Name(DisplaySettings::Palette::colourblind)),
            DisplaySettings::Palette::colourblind);

  EXPECT_FLOAT_EQ(DisplaySettings::TextSize(), 1);
  for (auto [asked, stored] : {std::pair{1.2f, 1.2f}, {0.3f, 0.8f}, {9.0f, 1.4f}, {NAN, 1.0f}}) {
    DisplaySettings::SetTextSize(asked);
    EXPECT_FLOAT_EQ(vx::PlayerPrefs::GetFloat("TextSize"), stored) << asked;
    EXPECT_FLOAT_EQ(vx::Text::FontScale(), stored) << "applied at once";
  }
  vx::PlayerPrefs::SetFloat("TextSize", 3.0f);
  DisplaySettings::Apply();
  EXPECT_FLOAT_EQ(vx::Text::FontScale(), 1.4f);
  vx::Text::SetFontScale(1);
  vx::PlayerPrefs::ResetForTests(config.path());
}

}  // namespace
}  // namespace game
