// Control values: toggles report every change (also from code), groups, slider rules, the
// scroll view's top, the scrollbar link, input field limits.
#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace vx::test {
namespace {

using Controls = UiFixture;

TEST_F(Controls, ToggleReportsChangesFromCodeAndClicksButNotRepeats) {
  Toggle* t = Node("t", canvasGo, {100, 100}, {50, 50})->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->SetIsOn(true);
  t->SetIsOn(true);   // unchanged: silent
  t->SetIsOnWithoutNotify(false);
  t->SetIsOn(false);  // already off: silent
  t->OnSubmit();      // as a click: on
  t->interactable = false;
  t->OnSubmit();      // refused
  t->SetIsOn(false);  // code still works on a non-interactable toggle
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(Controls, ListenerThatSwitchesBackReentersAndEndsConsistent) {
  // A handler that refuses the tick switches it off from inside its own report.
  Toggle* t = Node("t", canvasGo, {100, 100}, {50, 50})->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) {
    seen.push_back(on);
    if (on) t->SetIsOn(false);
  });
  t->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(t->isOn());
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
  auto* group = canvasGo->AddComponent<ToggleGroup>();
  Toggle* a = Node("a", canvasGo, {100, 100}, {50, 50})->AddComponent<Toggle>();
  Toggle* b = Node("b", canvasGo, {200, 100}, {50, 50})->AddComponent<Toggle>();
  a->SetGroup(group);
  b->SetGroup(group);
  std::vector<std::string> log;
  a->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("a") + (on ? "+" : "-")); });
  b->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("b") + (on ? "+" : "-")); });
  a->SetIsOn(true);
  b->OnSubmit();
  b->OnSubmit();  // the one that is on stays on without allowSwitchOff
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
  EXPECT_EQ(group->ActiveToggle(), b);
}

TEST_F(Controls, SliderClampsAndRoundsAndReportsRealChanges) {
  Slider* s = Node("s", canvasGo, {500, 500}, {400, 20})->AddComponent<Slider>();
  s->SetRange(0, 10);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  struct Case { bool whole; float set, want; };
  const Case cases[] = {{false, 3.3f, 3.3f}, {false, -5, 0}, {false, 42, 10}, {true, 3.6f, 4}, {true, 4.4f, 4}};
  for (const auto& c : cases) {
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want) << c.set;
  }
  EXPECT_EQ(seen, (std::vector<float>{3.3f, 0, 10, 4}));  // 4.4 → 4 again is no change
  s->SetRange(0, 2);  // the value follows the new range and reports it
  EXPECT_FLOAT_EQ(s->value(), 2);
  EXPECT_FLOAT_EQ(seen.back(), 2);
  // Dragging maps the pointer along the track.
  s->SetRange(0, 100);
  s->SetWholeNumbers(false);
  s->OnPointerDown({300 + 100, 500});  // a quarter of the 400-wide track
  EXPECT_NEAR(s->value(), 25, 1e-3f);
}

struct ScrollSetup {
  ScrollRect* scroll;
  RectTransform* content;
  Scrollbar* bar;
};

ScrollSetup MakeScroll(GameObject* canvasGo) {
  GameObject* view = UiFixture::Node("view", canvasGo, {500, 500}, {400, 300});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("content", view);
  auto* crt = content->AddComponent<RectTransform>();
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 900};  // three times the viewport
  scroll->content = crt;
  auto* bar = UiFixture::Node("bar", canvasGo, {710, 500}, {20, 300})->AddComponent<Scrollbar>();
  scroll->SetVerticalScrollbar(bar);
  return {scroll, crt, bar};
}

TEST_F(Controls, ScrollViewTopIsOneAndTheBarFollows) {
  auto [scroll, content, bar] = MakeScroll(canvasGo);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-5f);
  // Content top equals viewport top at 1.
  EXPECT_NEAR(content->canvasRect().yMax(), 650, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0);  // the bottom: content moved up by 600
  EXPECT_NEAR(content->canvasRect().y, 350, 1e-3f);
  EXPECT_FLOAT_EQ(bar->value(), 0);

  bar->SetValue(0.5f);  // the bar scrolls the view
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
  EXPECT_NEAR(content->canvasRect().yMax(), 650 + 300, 1e-3f);

  scroll->ScrollBy(1);  // one wheel step up: 60 units
  EXPECT_NEAR(content->canvasRect().yMax(), 650 + 240, 1e-3f);
  scroll->SetVerticalNormalizedPosition(7);  // clamped
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // Content shorter than the view sits at the top and reads 1.
  content->sizeDelta.y = 100;
  rt.Frame(kFrame);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_NEAR(content->canvasRect().yMax(), 650, 1e-3f);
}

TEST_F(Controls, ScrollbarHandleSitsAtTheTopForValueOne) {
  Scrollbar* bar = Node("bar", canvasGo, {100, 500}, {20, 400})->AddComponent<Scrollbar>();
  bar->SetSize(0.25f);
  Rect track{90, 300, 20, 400};
  bar->SetValueWithoutNotify(1);
  EXPECT_FLOAT_EQ(bar->HandleRect(track).yMax(), 700);
  bar->SetValueWithoutNotify(0);
  EXPECT_FLOAT_EQ(bar->HandleRect(track).y, 300);
  bar->SetValue(3);
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(Controls, InputFieldCutsToTheLimitAndReportsEndOfEdit) {
  InputField* f = Node("f", canvasGo, {300, 300}, {300, 60})->AddComponent<InputField>();
  f->characterLimit = 4;
  std::vector<std::string> changed, ended;
  f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  f->ActivateInputField();
  f->SetText("Müller");  // code points, not bytes
  f->SetText("Müll");    // same after the cut: no report
  f->DeactivateInputField();
  f->DeactivateInputField();  // not editing: nothing
  EXPECT_EQ(changed, (std::vector<std::string>{"Müll"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Müll"}));
}

}  // namespace
}  // namespace vx::test
