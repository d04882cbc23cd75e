// A runtime with the run-long objects on the authored catalogues, a confirmation dialog, a window
// manager, a small room map and the four company windows built by the game's own builders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/company/BusGarage.h"
#include "game/company/Finance.h"
#include "game/company/GarageUI.h"
#include "game/company/Marketing.h"
#include "game/company/NewsManager.h"
#include "game/controlroom/Controlroom.h"
#include "game/shell/InfoConfirm.h"
#include "game/controlroom/WindowManager.h"
#include "game/scenes/CompanyWindows.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/state/Global.h"
#include "tests/game/state/StateFixture.h"

namespace game::test {

// The state fixture's folders and runtime, plus the run-long objects and the save recorder.
class CompanyTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    SetAuthoredDataFolder({});
    std::string error;
    ASSERT_TRUE(CreateRunLongObjects(&error)) << error;
    Frames(1);
    g = Global::inst.Get();
    tm = TextManager::instance.Get();
    ASSERT_TRUE(g && tm);
    Global::afterSave = [this] { savedMoney.push_back(g->money); };
    vx::Random::ClearQueues();
  }
  void TearDown() override {
    Global::afterSave = nullptr;
    vx::Random::ClearQueues();
    StateTest::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
  }

  // The dialog as the room has it: headline, text, confirm and cancel.
  void BuildDialog() {
    vx::GameObject* root = vx::GameObject::Create("InfoConfirm");
    dialog = root->AddComponent<InfoConfirm>();
    vx::GameObject* box = vx::GameObject::Create("Dialog", root);
    dialog->dialog = box;
    dialog->headlineText = vx::GameObject::Create("headlineText", box)->AddComponent<vx::Text>();
    dialog->infoText = vx::GameObject::Create("infoText", box)->AddComponent<vx::Text>();
    dialog->ok = vx::GameObject::Create("ok", box)->AddComponent<vx::Button>();
    dialog->quit = vx::GameObject::Create("quit", box)->AddComponent<vx::Button>();
    dialog->animator = root->AddComponent<vx::Animator>();
    box->SetActive(false);
  }

  // A room whose map holds `names` (ids = positions) and whose company sits on `location`. It
  // stays inactive: only its fields are read.
  void BuildRoom(const std::vector<std::string>& names, int location) {
    vx::GameObject* go = vx::GameObject::Create("Controlroom");
    go->SetActive(false);
    room = go->AddComponent<Controlroom>();
    for (size_t i = 0; i < names.size(); ++i) {
      auto* p = vx::GameObject::Create("Planet" + std::to_string(i), go)->AddComponent<MapPlanet>();
      p->name = names[i];
      p->id = static_cast<int>(i);
      room->map.push_back(p);
    }
    if (location >= 0) room->location = room->map[static_cast<size_t>(location)];
  }

  vx::GameObject* Window(const char* name) {
    vx::GameObject* w = vx::GameObject::Create(name);
    return w;
  }

  GarageUI* BuildGarage() {
    vx::GameObject* holo = vx::GameObject::Create("Hologram");
    vx::GameObject* cam = vx::GameObject::Create("Camera");
    vx::GameObject* wmObject = vx::GameObject::Create("WindowManager");
    wm = wmObject->AddComponent<WindowManager>();
    wm->hologram = holo->AddComponent<vx::Animator>();
    wm->cameraAnim = cam->AddComponent<vx::Animator>();
    wm->windows.resize(7);
    wm->windowButton.resize(7);
    BusGarage* table = BuildGarageBay(nullptr);
    garageWindow = Window("GarageWindow");
    garage = BuildGarageWindow(*garageWindow, table, wm);
    wm->windows[WindowManager::kGarage].panel = garageWindow;
    wm->currentWindow = WindowManager::kGarage;  // the window on screen
    Frames(1);
    return garage;
  }

  vx::Text* TextAt(vx::GameObject* root, const std::string& path) {
    vx::GameObject* go = root->FindChild(path);
    EXPECT_TRUE(go) << path;
    return go ? go->GetComponent<vx::Text>() : nullptr;
  }
  std::string TextOf(const vx::Ref<vx::Text>& t) { return t ? t->text : "<none>"; }
  std::string X(const std::string& id) { return tm->GetText(id); }
  bool DialogOpen() { return dialog->isOpen(); }
  std::string Headline() { return dialog->headlineText->text; }
  std::string Body() { return dialog->infoText->text; }
  bool Confirm() { return dialog->ok->Click(); }

  Global* g = nullptr;
  TextManager* tm = nullptr;
  InfoConfirm* dialog = nullptr;
  Controlroom* room = nullptr;
  WindowManager* wm = nullptr;
  vx::GameObject* garageWindow = nullptr;
  GarageUI* garage = nullptr;
  std::vector<int> savedMoney;  // money at each save, in order
};

}  // namespace game::test
