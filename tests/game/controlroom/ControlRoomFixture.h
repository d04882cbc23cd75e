// A headless run of the real "ControlRoom" scene: fresh folders, the real catalogues, the game
// state set up before the room opens, and helpers that drive the room through its controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/Controlroom.h"
#include "game/shell/InfoConfirm.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/MapStreet.h"
#include "game/starmap/PassengerPanel.h"
#include "game/starmap/PassengerWindow.h"
#include "game/state/Global.h"
#include "game/shell/Retire.h"
#include "tests/engine/storage/TempFolder.h"

namespace game::test {

class ControlRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::Folders::SetDataFolder(data_.path());
    vx::PlayerPrefs::ResetForTests(config_.path());
    MarkTutorialsDone();  // a returning player unless a test plays the tutorials
    vx::Log::SetStderrEnabled(false);
    SetAuthoredDataFolder(std::filesystem::path(VX_SOURCE_DIR) / "data");
    runtime_ = std::make_unique<vx::Runtime>();
    vx::Random::InitState(7);
    vx::Random::ClearQueues();
    ASSERT_TRUE(CreateRunLongObjects());
    RegisterControlRoomScene();
    Frames(2);  // the run-long objects start: starting values
    g().newStart = false;  // a trip was driven unless a test says otherwise
    g().setAfterTripValues = true;  // ... and its route ended, which arms the settlement
    g().bus.tank = 200;
    g().bus.state = 80;
  }
  void TearDown() override {
    vx::Random::ClearQueues();
    PassengerWindow::rentalOffer = nullptr;
    runtime_.reset();
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Folders::SetDataFolder({});
    vx::Log::SetStderrEnabled(true);
  }

  static void MarkTutorialsDone(const char* value = "yes") {
    for (const char* id : {"TutorialControlroom1", "TutorialControlroom2", "TutorialControlroom3", "TutorialRoute"})
      vx::PlayerPrefs::SetString(id, value);
  }
  static Global& g() { return *Global::inst.Get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(1.0f / 30.0f);
  }
  // Opens the room and waits past the quarter second in which the main text is built.
  void OpenRoom() {
    vx::SceneManager::LoadScene("ControlRoom");
    Frames(2);
    ASSERT_EQ(vx::SceneManager::activeSceneName(), "ControlRoom");
    Frames(10);
  }
  static Controlroom& room() { return *vx::FindObjectOfType<Controlroom>(true); }
  static ControlRoomMainUI& mainUI() { return *room().mainUI.Get(); }
  static InfoConfirm& dialog() { return *vx::FindObjectOfType<InfoConfirm>(true); }
  static MapPlanet& planet(int id) { return *room().map[static_cast<size_t>(id)].Get(); }
  static PassengerWindow& booking() { return *vx::FindObjectOfType<PassengerWindow>(true); }
  static std::string text(const char* name) {
    vx::GameObject* go = vx::GameObject::Find(name);
    if (!go) go = FindAny(name);
    auto* t = go ? go->GetComponent<vx::Text>() : nullptr;
    return t ? t->text : "<no text " + std::string(name) + ">";
  }
  static vx::GameObject* FindAny(const std::string& name) {
    vx::Runtime& rt = vx::Runtime::Get();
    std::function<vx::GameObject*(vx::GameObject*)> walk = [&](vx::GameObject* o) -> vx::GameObject* {
      if (o->name() == name) return o;
      for (size_t i = 0; i < o->childCount(); ++i)
        if (vx::GameObject* f = walk(o->child(i))) return f;
      return nullptr;
    };
    for (size_t i = 0; i < rt.activeScene().rootCount(); ++i)
      if (vx::GameObject* f = walk(rt.activeScene().root(i))) return f;
    return nullptr;
  }
  static bool Click(const std::string& name) {
    vx::GameObject* go = FindAny(name);
    auto* b = go ? go->GetComponent<vx::Button>() : nullptr;
    return b && b->Click();
  }
  static const std::string& Txt(const char* id) { return TextManager::instance.Get()->GetText(id); }
  // A planet joined to the current location by a street, tapped as the player taps it.
  MapPlanet& TapNeighbour(int which = 0) {
    if (!FindAny("StarMapWindow")->activeSelf()) Click("tab1");
    const int here = room().location.Get()->id;
    int seen = 0;
    for (MapStreet* s : vx::FindObjectsOfType<MapStreet>(true)) {
      if (!s->Connects(here, here)) continue;
      const int other = s->connectedPlanets[0] == here ? s->connectedPlanets[1] : s->connectedPlanets[0];
      if (seen++ < which) continue;
      EXPECT_TRUE(Click(planet(other).gameObject()->name()));
      return planet(other);
    }
    ADD_FAILURE() << "no neighbour";
    return planet(here);
  }

  vx::test::TempFolder data_, config_;
  std::unique_ptr<vx::Runtime> runtime_;
};

}  // namespace game::test
