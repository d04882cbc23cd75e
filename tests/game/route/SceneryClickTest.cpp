// InstantiateOnClick on its button (the UI's colour type keeps it apart from the 3D tests).
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/route/InstantiateOnClick.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

class SceneryClickTest : public RouteTest {
 protected:
  static vx::GameObject* Part(const char* name, vx::GameObject* parent) { return vx::GameObject::Create(name, parent); }
};

TEST_F(SceneryClickTest, InstantiateOnClickMakesOneCopyWhileOneOfThatNameExists) {
  int built = 0;
  vx::Prefabs::Register("SceneryCrate", [&built](vx::GameObject&) { ++built; });
  vx::GameObject* holder = Part("Holder", nullptr);
  vx::GameObject* buttonGo = Part("CrateButton", nullptr);
  auto* button = buttonGo->AddComponent<vx::Button>();
  auto* click = buttonGo->AddComponent<InstantiateOnClick>();
  click->prefab = "SceneryCrate";
  click->parent = holder;
  Frames(1);
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(built, 1);
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_EQ(holder->child(0)->name(), "SceneryCrate");
  vx::Destroy(holder->child(0));
  Frames(1);
  button->Click();
  EXPECT_EQ(built, 2) << "a new copy once the first is gone";
  // An object of that name anywhere in the scene counts.
  vx::Destroy(holder->child(0));
  Part("SceneryCrate", nullptr);
  Frames(1);
  button->Click();
  EXPECT_EQ(built, 2);
  vx::Prefabs::Clear();
}

}  // namespace
}  // namespace game::test
