// Every scene of the game, built as the game builds it, with every reference its build requires
// wired; the control room's row and panel templates and the loading overlay too. A mis-wired
// field fails here by name.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Wiring.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/controlroom/ControlRoomFixture.h"

namespace game::test {
namespace {

class SceneWiring : public ControlRoomTest {
 protected:
  void SetUp() override {
    ControlRoomTest::SetUp();
    RegisterFrontendScenes();
    RegisterRouteScenes();
    RegisterGameOverScene();
    vx::Wiring::Clear();
  }
};

TEST_F(SceneWiring, EveryScenesRequiredReferencesAreWired) {
  for (const std::string name : {kIntroSceneName, kStartSceneName, "ControlRoom", "Route_1", "Route_2", "Route_3", kGameOverSceneName}) {
    vx::SceneManager::LoadScene(name);
    bool built = false;  // a route without a booked trip may hand over to the next scene at once
    for (int i = 0; i < 60 && !built; ++i) {
      Frames(1);
      built = vx::SceneManager::activeSceneName() == name;
    }
    EXPECT_TRUE(built) << name;
    if (name == "ControlRoom")
      for (const char* prefab : {"InfoPanel", "PassengerPanel", "Costpanel"}) vx::Instantiate(prefab);
    if (name == kStartSceneName) vx::Instantiate(kLoadingOverlayName);
    Frames(1);
  }
  EXPECT_EQ(vx::Wiring::Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::test
