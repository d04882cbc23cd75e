// Rich-text markup: runs and their styles for nesting, unknown and unclosed tags.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace vx::test {
namespace {

// Every markup in the table is parsed on top of this style, so text outside any tag must come back
// white, not bold and 30 in size. The defaults of R repeat these values and have to change
// together with them.
const TextStyle kBase{Color::White(), false, 30};
constexpr Color kRed = Color::RGBA8(255, 0, 0), kOrange = Color::RGBA8(255, 165, 0),
                kLime = Color::RGBA8(0, 255, 0), kYellow = Color::RGBA8(255, 255, 0),
                kWhite = Color::RGBA8(255, 255, 255);

// The expected runs are compared as a whole vector, so their number, order, text and style all
// count. Two neighbouring runs of equal style would not match one joined run.
struct Case {
  const char* name;
  const char* markup;
  std::vector<TextRun> runs;
};

// Leaving out the trailing arguments gives a run in the base style; a size can only be given after
// spelling out colour and weight.
TextRun R(const char* t, Color c = kWhite, bool b = false, float size = 30) { return {t, {c, b, size}}; }

TEST(RichText, ParsesMarkupIntoStyledRuns) {
  const Case cases[] = {
      {"plain", "Bus 1", {R("Bus 1")}},
      {"colour", "a<color=orange>50%</color>b", {R("a"), R("50%", kOrange), R("b")}},
      {"nested colours restore the outer one",
       "<color=red>x<color=lime>y</color>z</color>", {R("x", kRed), R("y", kLime), R("z", kRed)}},
      {"bold inside colour", "<color=yellow>a<b>b</b></color>", {R("a", kYellow), R("b", kYellow, true)}},
      {"size", "<size=40>big</size>small", {R("big", kWhite, false, 40), R("small")}},
      {"closing one kind keeps the other", "<b><color=red>x</b>y</color>",
       {R("x", kRed, true), R("y", kRed)}},
      {"unclosed tag runs to the end", "<color=lime>go on", {R("go on", kLime)}},
      {"hex colour", "<color=#00FF00>g</color>", {R("g", kLime)}},
      {"hex with alpha", "<color=#FF000080>h</color>", {R("h", Color::RGBA8(255, 0, 0, 128))}},
      {"unknown tag is text", "<i>x</i>", {R("<i>x</i>")}},
      {"unknown colour name is text", "<color=plaid>x</color>", {R("<color=plaid>x</color>")}},
      {"bad size is text", "<size=big>x", {R("<size=big>x")}},
      {"closing without opening is text", "a</b>c", {R("a</b>c")}},
      {"lone angle bracket", "1 < 2 <b>y</b>", {R("1 < 2 "), R("y", kWhite, true)}},
      {"unterminated tag is text", "x<color=red", {R("x<color=red")}},
      {"empty tags leave no runs", "<b></b>", {}},
  };
  // The case name is printed on failure, since the loop gives each case the same line in the
  // report.
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup, kBase), c.runs) << c.name;
}

TEST(RichText, ColourNamesAndStrip) {
  for (const char* n : {"red", "yellow", "lime", "orange", "green", "blue", "white", "black", "grey", "cyan",
                        "magenta"})
    EXPECT_TRUE(Color::Parse(n).has_value()) << n;
  EXPECT_EQ(*Color::Parse("green"), Color::RGBA8(0, 128, 0));  // half green, not lime
  // Five digits fit neither the six-digit form nor the eight-digit one with alpha that the table
  // above accepts.
  EXPECT_FALSE(Color::Parse("#12345").has_value());
  // The length is right here, but G is no hex digit.
  EXPECT_FALSE(Color::Parse("#GG0000").has_value());
  // Strip drops the colour tags and keeps "<i>", in step with Parse, which treats that unknown tag
  // as text.
  EXPECT_EQ(RichText::Strip("<color=orange>12 / 300 l</color><i>"), "12 / 300 l<i>");
}

}  // namespace
}  // namespace vx::test
