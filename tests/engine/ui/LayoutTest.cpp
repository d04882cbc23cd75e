// Layout: anchored rectangles at two window sizes, scale about the pivot, arc geometry, text
// wrapping and alignment.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Text.h"

namespace vx::test {
namespace {

using Layout = UiFixture;

void ExpectRect(const Rect& r, Rect want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

TEST_F(Layout, AnchorsPlaceRectanglesAtTwoWindowSizes) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect at1080p, at800x600;  // screen pixels, y down
  };
  const Case cases[] = {
      // A 200×100 box at the top right corner, 10 units in.
      {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100},
       {1710, 10, 200, 100}, {800 - 210 * (800 / 1920.f), 10 * (800 / 1920.f), 200 * (800 / 1920.f), 100 * (800 / 1920.f)}},
      // Stretched over the bottom edge, 50 units high: reaches the real window edges.
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50},
       {0, 1030, 1920, 50}, {0, 600 - 50 * (800 / 1920.f), 800, 50 * (800 / 1920.f)}},
      // Centred 400×300.
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300},
       {760, 390, 400, 300}, {400 - 200 * (800 / 1920.f), 300 - 150 * (800 / 1920.f), 400 * (800 / 1920.f), 300 * (800 / 1920.f)}},
  };
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create(c.name, canvasGo);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.pos;
    r->sizeDelta = c.size;
    Canvas::SetScreenSize(1920, 1080);
    ExpectRect(r->screenRect(), c.at1080p, c.name);
    Canvas::SetScreenSize(800, 600);  // width-limited: scale 800/1920, canvas taller than 1080
    ExpectRect(r->screenRect(), c.at800x600, c.name);
  }
  EXPECT_NEAR(Canvas::canvasSize().y, 600 / (800 / 1920.f), 0.01f);
}

TEST_F(Layout, ChildrenFollowParentStretchAndScaleAboutPivot) {
  GameObject* panel = GameObject::Create("panel", canvasGo);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->StretchToParent(100, 50, 100, 50);
  ExpectRect(prt->canvasRect(), {100, 50, 1720, 980}, "stretched with insets");
  GameObject* child = GameObject::Create("child", panel);
  auto* crt = child->AddComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->sizeDelta = {100, 40};
  ExpectRect(crt->canvasRect(), {100, 990, 100, 40}, "top left of the panel");
  // The panel at half scale about its centre pulls the child toward the centre.
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(crt->canvasRect(), {100 + 1720 / 4.f, 50 + 980 * 0.75f - 20, 50, 20}, "scaled parent");
  crt->SetHeight(80);
  EXPECT_NEAR(crt->size().y, 80, 0.01f);
}

TEST(ArcGeometry, PointsFollowTheSweepClockwiseFromTwelve) {
  struct Case { float start, sweep; size_t points; Vec2 first, last; };
  const Case cases[] = {
      {0, 90, 25, {0, -10}, {10, 0}},     // twelve to three o'clock (y down)
      {90, 180, 49, {10, 0}, {-10, 0}},   // three to nine via six
      {0, 400, 97, {0, -10}, {0, -10}},   // clamped to a full circle
      {0, 0, 0, {}, {}},
      {0, -30, 0, {}, {}},
  };
  for (const auto& c : cases) {
    auto pts = Arc::Points({0, 0}, 10, c.start, c.sweep, 96);
    ASSERT_EQ(pts.size(), c.points) << c.sweep;
    if (pts.empty()) continue;
    EXPECT_NEAR(pts.front().x, c.first.x, 1e-4f);
    EXPECT_NEAR(pts.front().y, c.first.y, 1e-4f);
    EXPECT_NEAR(pts.back().x, c.last.x, 1e-4f);
    EXPECT_NEAR(pts.back().y, c.last.y, 1e-4f);
    for (Vec2 p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-4f);
  }
  // Inside a rectangle the ring keeps room for its thickness.
  Arc arcData;
  arcData.sweep = 1;
  auto inRect = arcData.Points(Rect{0, 0, 100, 60}, 10);
  ASSERT_FALSE(inRect.empty());
  EXPECT_NEAR(inRect.front().y, 30 - 25, 1e-4f);
}

TEST(TextLayoutTest, WrapsWordsAndAligns) {
  // The headless estimate: 0.52 × size per character, so with size 10 a character is 5.2 wide.
  auto runs = RichText::Parse("aaaa bbbb cccc", {Color::White(), false, 10});
  auto wrapped = TextLayout::Build(runs, 50, 100, TextAnchor::UpperLeft, true);
  EXPECT_EQ(wrapped.lineCount, 2);  // "aaaa bbbb" is 46.8 wide, "cccc" moves down
  auto one = TextLayout::Build(runs, 50, 100, TextAnchor::UpperLeft, false);
  EXPECT_EQ(one.lineCount, 1);

  auto centred = TextLayout::Build(RichText::Parse("ab", {Color::White(), false, 10}), 100, 100,
                                   TextAnchor::MiddleCenter, true);
  ASSERT_EQ(centred.runs.size(), 1u);
  EXPECT_NEAR(centred.runs[0].position.x, (100 - 10.4f) / 2, 1e-3f);
  EXPECT_NEAR(centred.runs[0].position.y, (100 - 11.5f) / 2, 1e-3f);
  auto lowerRight = TextLayout::Build(RichText::Parse("ab", {Color::White(), false, 10}), 100, 100,
                                      TextAnchor::LowerRight, true);
  EXPECT_NEAR(lowerRight.runs[0].position.x, 100 - 10.4f, 1e-3f);
  EXPECT_NEAR(lowerRight.runs[0].position.y, 100 - 11.5f, 1e-3f);

  // A line break and a word longer than the line.
  auto broken = TextLayout::Build(RichText::Parse("x\nyyyyyyyyyyyy", {Color::White(), false, 10}), 30, 100,
                                  TextAnchor::UpperLeft, true);
  EXPECT_EQ(broken.lineCount, 1 + 3);  // 12 y at 5 per line
  // Styles across a word stay one word: "<b>Hel</b>lo" does not break between the runs.
  auto styled = TextLayout::Build(RichText::Parse("aaaaaa <b>Hel</b>lo", {Color::White(), false, 10}), 60, 100,
                                  TextAnchor::UpperLeft, true);
  EXPECT_EQ(styled.lineCount, 2);
  EXPECT_EQ(styled.runs[1].text, "Hel");
  EXPECT_NEAR(styled.runs[1].position.x, 0, 1e-4f);
}

// A label keeps its layout between frames, but any change to what it shows lays it out again.
TEST_F(Layout, LabelLayoutFollowsEveryChangeOfTextStyleAndRectangle) {
  GameObject* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  text->text = "alpha beta";
  text->fontSize = 10;
  auto runsOf = [&](float w) { return text->Layout(w, 100).runs; };
  auto textOf = [](const std::vector<PlacedRun>& runs) {
    std::string all;
    for (const auto& r : runs) all += r.text + "|";
    return all;
  };
  const std::string first = textOf(runsOf(500));
  EXPECT_EQ(&text->Layout(500, 100), &text->Layout(500, 100)) << "an unchanged label is not laid out anew";
  text->text = "gamma";
  EXPECT_NE(textOf(runsOf(500)), first);
  text->text = "alpha beta";
  EXPECT_EQ(textOf(runsOf(500)), first);
  EXPECT_GT(text->Layout(500, 100).runs.size(), 0u);
  const int oneLine = text->Layout(500, 100).lineCount;
  EXPECT_GT(text->Layout(30, 100).lineCount, oneLine) << "a narrower rectangle wraps";
  text->color = Color::RGBA8(255, 0, 0);
  EXPECT_EQ(text->Layout(30, 100).runs.front().style.color, text->color);
  float before = text->Layout(500, 100).size.x;
  TextLayout::SetMeasure([](std::string_view s, float size, bool) { return static_cast<float>(s.size()) * size; });
  EXPECT_NE(text->Layout(500, 100).size.x, before) << "a new font measure lays the label out again";
  TextLayout::SetMeasure(nullptr);
}

// The player's text size scales every label's fonts, markup sizes too, and a label laid out at
// one scale wraps anew at another inside the same rectangle.
TEST_F(Layout, FontScaleGrowsEveryRunAndReflowsTheLabel) {
  GameObject* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  text->text = "alpha beta <size=20>gamma</size> delta epsilon";
  text->fontSize = 10;
  TextLayout::SetMeasure([](std::string_view s, float size, bool) { return static_cast<float>(s.size()) * size * 0.5f; });
  const TextLayoutResult normal = text->Layout(200, 400);
  Text::SetFontScale(1.4f);
  const TextLayoutResult& big = text->Layout(200, 400);
  EXPECT_GT(big.lineCount, normal.lineCount) << "the same rectangle holds fewer words per line";
  float gammaSize = 0;
  for (const PlacedRun& r : big.runs)
    if (r.text.find("gamma") != std::string::npos) gammaSize = r.style.size;
  EXPECT_FLOAT_EQ(gammaSize, 28) << "a markup size scales as well";
  EXPECT_FLOAT_EQ(text->Runs().front().style.size, 14);
  Text::SetFontScale(5);
  EXPECT_FLOAT_EQ(Text::FontScale(), 2) << "clamped";
  Text::SetFontScale(1);
  EXPECT_EQ(text->Layout(200, 400).lineCount, normal.lineCount);
  EXPECT_FLOAT_EQ(text->Layout(200, 400).runs.front().style.size, 10);
  // a label that fills its rectangle grows only as far as the rectangle holds it
  text->text = "Unemployment";
  text->wrap = false;
  const float fits = text->Layout(100, 20).size.x;  // 12 letters × 5 = 60
  Text::SetFontScale(1.4f);
  EXPECT_FLOAT_EQ(text->Layout(200, 20).size.x, fits * 1.4f) << "room to grow";
  EXPECT_LE(text->Layout(70, 20).size.x, 70.5f) << "stepped back to fit";
  EXPECT_GE(text->Layout(70, 20).runs.front().style.size, 10) << "never below the authored size";
  EXPECT_FLOAT_EQ(text->Layout(40, 20).runs.front().style.size, 10) << "too narrow even at scale 1";
  Text::SetFontScale(1);
  TextLayout::SetMeasure(nullptr);
}

}  // namespace
}  // namespace vx::test
