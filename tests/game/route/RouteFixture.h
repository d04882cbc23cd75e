// Shared scaffolding of the route tests: a runtime with a Global from the authored catalogues,
// the text catalogue, stand-in "ControlRoom" and "GameOver" scenes, and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {

// The state fixture's folders and runtime, plus a route-test scene, a Global and the texts.
class RouteTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    vx::PlayerPrefs::SetString("TutorialRoute", "yes");  // drives without the route's tutorial
    vx::Input::Reset();
    vx::Random::ClearQueues();
    vx::SceneManager::RegisterScene("ControlRoom", [](vx::SceneBuild&) {});
    vx::SceneManager::RegisterScene("GameOver", [](vx::SceneBuild&) {});
    vx::SceneManager::RegisterScene("RouteTest", [](vx::SceneBuild&) {});
    vx::SceneManager::LoadScene("RouteTest");
    runtime_->Frame(kFrame);
    g_ = MakeGlobal();
    vx::GameObject* texts = vx::GameObject::Create("TextManager");
    texts->SetActive(false);
    auto* tm = texts->AddComponent<TextManager>();
    std::string error;
    EXPECT_TRUE(TextManager::LoadCatalogue(kDataDir / "texts.json", tm->textEntries, &error)) << error;
    texts->SetActive(true);
    vx::DontDestroyOnLoad(texts);
    Frames(1);  // Global starts: starting values
  }
  void TearDown() override {
    StateTest::TearDown();
    vx::Input::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  std::string Scene() const { return vx::SceneManager::activeSceneName(); }
  // Switches off the route's police post, once the scene being loaded has it.
  // A booked trip of `distance` with a sound, full bus on the real route scene, loaded and
  // started; each test then switches off what it does not look at.
  void LoadBookedTrip(int routeType, int distance, float policePresence) {
    g_->currentTrip.targetPlanetId = 3;
    g_->currentTrip.distance = distance;
    g_->currentTrip.normalTravelTime = (distance / 30) * 2;
    g_->currentTrip.expressTravelTime = (distance / 40) * 2;
    g_->currentTrip.policePresence = policePresence;
    g_->bus.state = 100;
    g_->bus.tank = 240;
    g_->bus.shield = false;
    const std::string name = "Route_" + std::to_string(routeType);
    vx::SceneManager::LoadScene(name);
    for (int i = 0; i < 10 && Scene() != name; ++i) Frames(1);
    Frames(2);
  }
  static void PoliceOff() {
    if (vx::GameObject* post = vx::GameObject::Find("PolicePost")) post->SetActive(false);
  }
  static void HazardsOff() {
    if (vx::GameObject* zones = vx::GameObject::Find("Hazards")) zones->SetActive(false);
  }
  const std::string& Text(const char* id) const { return TextManager::instance->GetText(id); }

  Global* g_ = nullptr;
};

}  // namespace game::test
