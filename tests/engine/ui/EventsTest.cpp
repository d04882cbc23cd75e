// Event routing: the topmost target wins, inactive and pass-through objects are skipped, a
// non-interactable button neither clicks nor lets the click through; keyboard navigation.
#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace vx::test {
namespace {

using Events = UiFixture;

// Feeds UiSystem simulated pointer, wheel, key and pad input and checks which object answered.
// Each button made by MakeButton raises an int in the test body when clicked, and scroll position,
// focus and the object under a point serve as further evidence. Positions are written in canvas
// units and pass through Px on their way to UiSystem. Click counters fed by the pointer are read
// after a frame has run.
TEST_F(Events, PointerClickGoesToTheTopmostTarget) {
  struct Case {
    const char* name;
    std::function<void(Button* under, Button* over, Canvas* second)> setup;
    int underClicks, overClicks;
  };
  const Case cases[] = {
      {"later sibling on top", [](Button*, Button*, Canvas*) {}, 0, 1},
      {"inactive sibling ignored", [](Button*, Button* o, Canvas*) { o->gameObject()->SetActive(false); }, 1, 0},
      {"pass-through sibling ignored",
       [](Button*, Button* o, Canvas*) {
         // The button and its image each have their own raycast flag, so the case clears both.
         o->raycastTarget = false;
         o->GetComponent<Image>()->raycastTarget = false;
       }, 1, 0},
      {"non-interactable blocks and does not click", [](Button*, Button* o, Canvas*) { o->interactable = false; }, 0, 0},
      {"group without raycasts lets through",
       [](Button*, Button* o, Canvas*) { o->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0},
      {"canvas with higher sort order wins",
       [](Button* u, Button*, Canvas* second) {
         second->sortOrder = 5;
         u->gameObject()->SetParent(second->gameObject(), false);
       }, 1, 0},
  };
  // Each case changes its objects, so they are built anew and destroyed at the end; the last frame
  // lets the destruction finish before the next case.
  for (const auto& c : cases) {
    GameObject* root2 = GameObject::Create("Canvas2");
    root2->AddComponent<RectTransform>();
    Canvas* second = root2->AddComponent<Canvas>();
    int under = 0, over = 0;
    Button* u = MakeButton("under", canvasGo, {500, 500}, {200, 100}, &under);
    Button* o = MakeButton("over", canvasGo, {520, 500}, {200, 100}, &over);
    c.setup(u, o, second);
    // The under button spans x from 400 to 600 and the over button from 420 to 620, so 510 lies
    // within both and only the routing decides.
    UiSystem::Click(Px({510, 500}));
    rt.Frame(kFrame);
    EXPECT_EQ(under, c.underClicks) << c.name;
    EXPECT_EQ(over, c.overClicks) << c.name;
    Destroy(u->gameObject());
    Destroy(o->gameObject());
    Destroy(root2);
    rt.Frame(kFrame);
  }
}

TEST_F(Events, LabelOverButtonPassesThePointerToTheButton) {
  int clicks = 0;
  Button* b = MakeButton("b", canvasGo, {500, 500}, {200, 100}, &clicks);
  GameObject* label = GameObject::Create("label", b->gameObject());
  label->AddComponent<RectTransform>()->StretchToParent();
  label->AddComponent<Text>()->text = "Start";
  UiSystem::Click(Px({500, 500}));
  rt.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->Click());
  b->interactable = false;
  EXPECT_FALSE(b->Click());  // refused: the listeners do not run
  EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ReleaseOutsideTheButtonDoesNotClick) {
  int clicks = 0;
  MakeButton("b", canvasGo, {500, 500}, {200, 100}, &clicks);
  UiSystem::PointerDown(Px({500, 500}));
  // The button spans 400 to 600 by 450 to 550, so the press lands on it and the release does not.
  UiSystem::PointerUp(Px({900, 900}));
  rt.Frame(kFrame);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Events, DraggingAScrollViewCancelsTheButtonPressAndScrolls) {
  GameObject* view = Node("view", canvasGo, {500, 500}, {400, 300});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("content", view);
  auto* crt = content->AddComponent<RectTransform>();
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 900};
  scroll->content = crt;
  int clicks = 0;
  // A row near the content's top (anchored at the content's lower left corner).
  MakeButton("row", content, {200, 850}, {300, 80}, &clicks);
  // The view spans y 350 to 650 and the 900 tall content hangs from its top, from -250 to 650. The
  // row's centre is thus at -250 + 850 = 600, inside the view.
  Vec2 rowCentre = content->FindChild("row")->GetComponent<RectTransform>()->canvasRect().center();
  ASSERT_TRUE(view->GetComponent<RectTransform>()->canvasRect().Contains(rowCentre));

  UiSystem::PointerDown(Px(rowCentre));
  UiSystem::PointerMove(Px({rowCentre.x, rowCentre.y + 100}));  // drag up: show what is below
  UiSystem::PointerUp(Px({rowCentre.x, rowCentre.y + 100}));
  rt.Frame(kFrame);
  EXPECT_EQ(clicks, 0);
  // The scrollable distance is 900 - 300 = 600, and 1 means the top; 100 units of drag leave about
  // 0.833.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.0f / 600, 1e-4f);

  // The wheel over the view scrolls back toward the top.
  UiSystem::PointerMove(Px({500, 500}));
  UiSystem::Wheel(1);
  rt.Frame(kFrame);
  // One wheel step is 60 units here, so 40 of the 100 remain.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 40.0f / 600, 1e-4f);

  // Rows scrolled out of the viewport are clipped: a press there reaches nothing.
  scroll->SetVerticalNormalizedPosition(0);
  // The content has moved up by 600, which puts the row's centre at 1200, far above the view's
  // upper edge at 650.
  Vec2 hidden = content->FindChild("row")->GetComponent<RectTransform>()->canvasRect().center();
  ASSERT_FALSE(view->GetComponent<RectTransform>()->canvasRect().Contains(hidden));
  EXPECT_EQ(UiSystem::SelectableAt(Px(hidden)), nullptr);
}

TEST_F(Events, KeyboardNavigationReachesAndActivatesButtons) {
  int left = 0, right = 0, covered = 0;
  MakeButton("left", canvasGo, {300, 500}, {200, 100}, &left);
  MakeButton("right", canvasGo, {900, 500}, {200, 100}, &right);
  MakeButton("covered", canvasGo, {600, 200}, {100, 50}, &covered);
  GameObject* dialog = Node("dialog", canvasGo, {600, 200}, {300, 200});  // covers "covered"
  dialog->AddComponent<Image>();
  int ok = 0;
  MakeButton("ok", dialog, {150, 100}, {120, 60}, &ok);

  // Press and release get a frame each, so that the same key can count as a new press next time.
  auto press = [&](const char* key) {
    Input::SetKey(key, true);
    rt.Frame(kFrame);
    Input::SetKey(key, false);
    rt.Frame(kFrame);
  };
  press("Tab");
  ASSERT_NE(UiSystem::focused(), nullptr);
  EXPECT_EQ(UiSystem::focused()->name(), "left");
  EXPECT_TRUE(UiSystem::focusVisible());
  press("Right");
  EXPECT_EQ(UiSystem::focused()->name(), "right");
  press("Return");
  EXPECT_EQ(right, 1);
  press("Tab");  // the cycle skips the covered button: left, right, ok
  EXPECT_EQ(UiSystem::focused()->name(), "ok");
  press("Tab");
  EXPECT_EQ(UiSystem::focused()->name(), "left");
  Input::SetPadButton("dpdown", true);  // the D-pad: down from "left" reaches the dialog's button
  rt.Frame(kFrame);
  Input::SetPadButton("dpdown", false);
  // The D-pad's release and this press reach the same frame; focus moved to the dialog's button in
  // the frame before, so that button is the one activated.
  Input::SetPadButton("a", true);
  rt.Frame(kFrame);
  EXPECT_EQ(UiSystem::focused()->name(), "ok");
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(covered + left, 0);
}

}  // namespace
}  // namespace vx::test
