// The layout check on small windows built for each case: what it must report (a text larger
// than its box, two controls on top of each other, a part past the screen) and what it must
// leave alone (a label on its own button, anything hidden, scrolled away or covered).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UiLayoutCheck.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace vx::test {
namespace {

// Builds small UI trees under the fixture's canvas, runs UiLayoutCheck on them and compares the
// problems found as short strings. Each case gets a fresh 1000 by 600 window from Window(), fills
// it with labels, buttons or panels, and passes it to Report, which turns each problem into one
// line of text. Positions are given as centre and size, so whether two parts meet follows from
// simple arithmetic on the numbers in the case.
class UiLayoutCheckTest : public UiFixture {
 protected:
  GameObject* Window() { return Node("Window", canvasGo, {960, 540}, {1000, 600}); }
  // The font size is fixed at 30, so the box and the string alone decide whether a text fits. The
  // Text is returned so that a case can still change it, for example its wrap flag.
  static Text* Label(GameObject* parent, const char* name, Vec2 center, Vec2 size, const std::string& text) {
    GameObject* go = Node(name, parent, center, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = 30;
    return t;
  }
  // Each line reads "kind path", with the second object's path added when the problem has one, as
  // in "overlap Window/a Window/b". The lines keep the order in which Check returns them. A null
  // judged is handed on as it is, for callers that don't need the count.
  static std::vector<std::string> Report(const GameObject& root, int* judged = nullptr) {
    std::vector<std::string> out;
    for (const UiLayoutProblem& p : UiLayoutCheck::Check(root, judged))
      out.push_back(std::string(UiLayoutProblem::KindName(p.kind)) + " " + p.path + (p.other.empty() ? "" : " " + p.other));
    return out;
  }
};

TEST_F(UiLayoutCheckTest, ReportsWhatAPlayerSeesBrokenAndNothingElse) {
  using Build = std::function<void(GameObject*)>;
  const struct {
    const char* what;
    Build build;
    std::vector<std::string> expected;
  } cases[] = {
      {"a label that fits", [](GameObject* w) { Label(w, "ok", {500, 300}, {600, 60}, "Fits"); }, {}},
      {"a word wider than its box",
       [](GameObject* w) { Label(w, "long", {500, 300}, {120, 60}, "Bildschirmtaktfrequenz"); },
       {"clipped Window/long"}},
      {"wrapped lines taller than the box",
       [](GameObject* w) { Label(w, "tall", {500, 300}, {200, 40}, "one two three four five six seven eight"); },
       {"clipped Window/tall"}},
      {"an unwrapped line past its box",
       [](GameObject* w) {
         Label(w, "line", {500, 300}, {200, 60}, "one two three four five")->wrap = false;
       },
       {"clipped Window/line"}},
      {"markup is measured as drawn, not as written",
       [](GameObject* w) { Label(w, "markup", {500, 300}, {200, 60}, "<color=red><b>Go</b></color>"); }, {}},
      {"two buttons on top of each other",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         // Button a covers x 200 to 400 and y 270 to 330, b covers x 300 to 500 and y 280 to 340,
         // so they share an area of 100 by 50.
         MakeButton("b", w, {400, 310}, {200, 60}, nullptr);
       },
       {"overlap Window/a Window/b"}},
      {"a label over a button",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         // The label's box starts at y 300 while the button reaches to 330. It is a sibling of the
         // button, not its child, so it doesn't count as the button's own label.
         Label(w, "name", {300, 330}, {300, 60}, "Name");
       },
       {"overlap Window/a Window/name"}},
      {"buttons side by side, touching",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         // a ends at x 400, exactly where b begins: a shared edge without shared area is no
         // overlap.
         MakeButton("b", w, {500, 300}, {200, 60}, nullptr);
       },
       {}},
      {"a label on its own button",
       [](GameObject* w) {
         Button* b = MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         Label(b->gameObject(), "Label", {100, 30}, {200, 60}, "Go");
       },
       {}},
      {"the parts of one toggle",
       [](GameObject* w) {
         GameObject* t = Node("toggle", w, {300, 300}, {400, 60});
         t->AddComponent<Toggle>();
         GameObject* box = Node("box", t, {30, 30}, {60, 60});
         box->AddComponent<Button>();
         // The box (x 0 to 60) and the label (80 to 380) are clear of each other, but both lie on
         // the toggle, which spans 0 to 400. Being its children is what keeps them out of the
         // report.
         Label(t, "Label", {230, 30}, {300, 60}, "On");
       },
       {}},
      {"a button reaching past the screen",
       [](GameObject* w) { MakeButton("edge", w, {-500, 300}, {200, 60}, nullptr); },
       {"offscreen Window/edge"}},
      {"an inactive overflow",
       [](GameObject* w) { Label(w, "hidden", {500, 300}, {60, 60}, "Bildschirmtakt")->gameObject()->SetActive(false); },
       {}},
      {"a transparent group",
       [](GameObject* w) {
         GameObject* g = Node("group", w, {500, 300}, {1000, 600});
         // Without the zero alpha the two buttons below would be reported, as they share x 250 to
         // 400.
         g->AddComponent<CanvasGroup>()->alpha = 0;
         MakeButton("a", g, {300, 300}, {200, 60}, nullptr);
         MakeButton("b", g, {350, 300}, {200, 60}, nullptr);
       },
       {}},
      {"controls fully under a later opaque panel",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         MakeButton("b", w, {350, 300}, {200, 60}, nullptr);
         // The panel spans x 50 to 550 and y 150 to 450, which takes in both buttons whole, so
         // their overlap can't be seen. It is added after them and so is drawn on top.
         GameObject* panel = Node("panel", w, {300, 300}, {500, 300});
         panel->AddComponent<Image>()->color = Color::RGBA8(10, 20, 40, 255);
         // As a child of the panel this button sits at y 170 to 230 in the window, clear of the
         // covered ones at 270 to 330.
         MakeButton("onPanel", panel, {250, 50}, {200, 60}, nullptr);
       },
       {}},
      {"a control cut off by a later opaque panel",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         // The panel starts at y 300 and so hides only half of the button, which spans 270 to 330.
         // Full cover is silent, partial cover is a problem.
         GameObject* panel = Node("panel", w, {300, 450}, {500, 300});
         panel->AddComponent<Image>()->color = Color::RGBA8(10, 20, 40, 255);
       },
       {"overlap Window/a Window/panel"}},
      {"a see-through panel hides nothing",
       [](GameObject* w) {
         MakeButton("a", w, {300, 300}, {200, 60}, nullptr);
         MakeButton("b", w, {350, 300}, {200, 60}, nullptr);
         GameObject* panel = Node("panel", w, {300, 300}, {500, 300});
         // With alpha 120 of 255 the buttons still show through, so their overlap is reported; the
         // panel itself adds no problem.
         panel->AddComponent<Image>()->color = Color::RGBA8(10, 20, 40, 120);
       },
       {"overlap Window/a Window/b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* w = Window();
    c.build(w);
    // No frame runs between build and this call, so the check has to cope with a tree that was
    // only just created.
    EXPECT_EQ(Report(*w), c.expected);
    // The next case builds another "Window" under the same canvas, so this one is destroyed and a
    // frame run first.
    Destroy(w);
    rt.Frame(kFrame);
  }
}

TEST_F(UiLayoutCheckTest, SaysHowManyItJudged) {
  GameObject* w = Window();
  Label(w, "one", {200, 500}, {300, 60}, "One");
  Label(w, "empty", {200, 400}, {300, 60}, "");  // nothing to see
  MakeButton("b", w, {600, 500}, {200, 60}, nullptr);
  // Starting at -1 tells a count that was never written from a real count of zero.
  int judged = -1;
  EXPECT_TRUE(Report(*w, &judged).empty());
  // Label "one" and button "b" count; the empty label and the bare window node don't.
  EXPECT_EQ(judged, 2);
}

}  // namespace
}  // namespace vx::test
