// Input: edges last one frame, axes ramp and snap, buttons gather their bindings, the
// emulated gravity eases toward the tilt and back, the bindings table lists every binding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/core/PlatformEvents.h"

namespace vx::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(InputEdges, DownAndUpLastExactlyOneFrame) {
  struct Case {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> held, down, up;
  };
  const Case cases[] = {
      {"key via event", [](bool d) { PlatformEvents::Publish(PlatformEvent::Key("Space", d)); },
       [] { return Input::GetKey("space"); }, [] { return Input::GetKeyDown("Space"); },
       [] { return Input::GetKeyUp("SPACE"); }},
      {"Fire1 by key", [](bool d) { Input::SetKey("Left Ctrl", d); }, [] { return Input::GetButton("Fire1"); },
       [] { return Input::GetButtonDown("Fire1"); }, [] { return Input::GetButtonUp("Fire1"); }},
      {"Fire1 by mouse",
       [](bool d) {
         PlatformEvents::Publish(PlatformEvent::Mouse(
             d ? PlatformEventType::MouseButtonDown : PlatformEventType::MouseButtonUp, 10, 20, 0));
       },
       [] { return Input::GetMouseButton(0); }, [] { return Input::GetButtonDown("Fire1"); },
       [] { return Input::GetMouseButtonUp(0); }},
      {"Fire1 by gamepad", [](bool d) { Input::SetPadButton("a", d); }, [] { return Input::GetButton("Fire1"); },
       [] { return Input::GetButtonDown("Fire1"); }, [] { return Input::GetButtonUp("Fire1"); }},
  };
  for (const auto& c : cases) {
    Runtime rt;
    Input::EnsureInstalled();  // as the app does once its runtime exists
    c.set(true);
    rt.Frame(kFrame);
    EXPECT_TRUE(c.held() && c.down()) << c.name;
    rt.Frame(kFrame);
    EXPECT_TRUE(c.held()) << c.name;
    EXPECT_FALSE(c.down()) << c.name << ": the down edge must end after one frame";
    c.set(false);
    rt.Frame(kFrame);
    EXPECT_TRUE(c.up() && !c.held()) << c.name;
    rt.Frame(kFrame);
    EXPECT_FALSE(c.up()) << c.name;
    // A tap between two frames still gives one down frame and one up frame.
    c.set(true);
    c.set(false);
    rt.Frame(kFrame);
    EXPECT_TRUE(c.down()) << c.name;
    rt.Frame(kFrame);
    EXPECT_FALSE(c.down()) << c.name;
  }
  Runtime rt;
  Input::SetKey("Space", true);
  rt.Frame(kFrame);
  // Key repeats are no new presses.
  PlatformEvent repeat = PlatformEvent::Key("Space", true);
  repeat.repeat = true;
  PlatformEvents::Publish(repeat);
  rt.Frame(kFrame);
  EXPECT_FALSE(Input::GetKeyDown("Space"));
}

TEST(InputAxes, KeysRampAndSnapWhileSticksReadDirectly) {
  Runtime rt;
  Input::SetKey("D", true);
  rt.Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // sensitivity 3 per second
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  for (int i = 0; i < 5; ++i) rt.Frame(0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  Input::SetKey("D", false);
  Input::SetKey("Left", true);  // reversing snaps through 0
  rt.Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  Input::SetKey("Left", false);
  rt.Frame(0.05f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);  // falls back at gravity 3
  // The stick: SDL's y grows downwards, "Vertical" upwards; small values are dead.
  Input::SetPadAxis("lefty", -1);
  rt.Frame(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
  Input::SetPadAxis("lefty", 0.1f);
  rt.Frame(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
  // The console's override wins until cleared.
  Input::SetAxisOverride("Vertical", -0.4f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
  Input::ClearAxisOverride("Vertical");
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("NoSuchAxis"), 0);
}

TEST(InputGravity, EmulatedTiltEasesTowardTheTargetAndBack) {
  Runtime rt;
  EXPECT_NEAR(Input::gravity().y, -1, 1e-6f);
  EXPECT_NEAR(Input::gravity().x, 0, 1e-6f);
  Input::SetKey("E", true);  // tilt right
  float last = 0;
  for (int i = 0; i < 6; ++i) {
    rt.Frame(kFrame);
    float x = Input::gravity().x;
    EXPECT_GT(x, last) << "frame " << i;  // moves every frame, never jumps to the end
    last = x;
  }
  EXPECT_LT(last, std::sin(45 * kDeg2Rad));
  for (int i = 0; i < 90; ++i) rt.Frame(kFrame);
  EXPECT_NEAR(Input::gravity().x, std::sin(45 * kDeg2Rad), 1e-3f);  // full tilt: 45 degrees
  EXPECT_NEAR(Input::gravity().y, -std::cos(45 * kDeg2Rad), 1e-3f);
  Input::SetKey("E", false);
  rt.Frame(kFrame);
  EXPECT_GT(Input::gravity().x, 0.5f);  // eases back, does not snap
  for (int i = 0; i < 90; ++i) rt.Frame(kFrame);
  EXPECT_NEAR(Input::gravity().x, 0, 1e-3f);

  Input::SetTiltOverride(-0.5f);  // the console's tilt
  for (int i = 0; i < 90; ++i) rt.Frame(kFrame);
  EXPECT_NEAR(Input::gravity().x, std::sin(-22.5f * kDeg2Rad), 1e-3f);
  Input::SetSensorGravity({0.2f, -0.9f, 0.1f});  // a real sensor wins
  EXPECT_FLOAT_EQ(Input::gravity().x, 0.2f);
}

TEST(InputBindingsTable, MarkdownListsEveryBinding) {
  std::string md = BindingsMarkdown();
  const auto& b = InputBindings::Default();
  for (const auto& a : b.axes) {
    EXPECT_NE(md.find(a.name), std::string::npos);
    for (const auto& k : a.positiveKeys) EXPECT_NE(md.find("`" + k + "`"), std::string::npos) << k;
    for (const auto& k : a.negativeKeys) EXPECT_NE(md.find("`" + k + "`"), std::string::npos) << k;
  }
  for (const auto& btn : b.buttons) {
    EXPECT_NE(md.find("button " + btn.name), std::string::npos);
    for (const auto& k : btn.keys) EXPECT_NE(md.find("`" + k + "`"), std::string::npos) << k;
  }
  EXPECT_NE(md.find("`Q`"), std::string::npos);
}

}  // namespace
}  // namespace vx::test
