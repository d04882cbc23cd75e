// A runtime with fresh folders, the null audio driver and the game's front-end scenes
// registered, driven the way a player drives them: frames of 1/30 s and clicks by name.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"
#include "tests/engine/storage/TempFolder.h"

namespace game::test {

class FrontendTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  void SetUp() override {
    vx::Folders::SetDataFolder(data_.path());
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Log::SetStderrEnabled(std::getenv("VX_TEST_LOG") != nullptr);
    SetAuthoredDataFolder({});
    device_ = std::make_unique<vx::AudioDevice>(vx::AudioDeviceOptions{.driver = vx::AudioDriver::Null});
    runtime_ = std::make_unique<vx::Runtime>();
    vx::Canvas::SetScreenSize(1920, 1080);
    RegisterFrontendScenes();
    // As the binary does before its first scene.
    std::string error;
    ASSERT_TRUE(CreateRunLongObjects(&error)) << error;
  }
  void TearDown() override {
    runtime_.reset();
    device_.reset();
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Folders::SetDataFolder({});
    vx::Log::SetStderrEnabled(true);
  }

  // Loads a scene directly and runs until its components have started (a player's first click
  // comes no earlier).
  void Enter(const std::string& scene) {
    vx::SceneManager::LoadScene(scene);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  static vx::GameObject* Find(const std::string& path) { return vx::AutomationConsole::ResolvePath(path); }
  static bool Active(const std::string& path) {
    vx::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Clicks like a player; fails the test when there is no such button.
  static void Click(const std::string& path) {
    vx::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    auto* button = go->GetComponent<vx::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_TRUE(button->Click()) << path;
  }
  static std::string TextOf(const std::string& path) {
    vx::GameObject* go = Find(path);
    auto* t = go ? go->GetComponent<vx::Text>() : nullptr;
    return t ? t->text : "<no text " + path + ">";
  }
  static bool Playing(const std::string& sound) {
    for (const Sound& s : SoundManager::instance->sounds)
      if (s.name == sound) return s.source && s.source->isPlaying();
    return false;
  }
  static std::string Scene() { return vx::SceneManager::activeSceneName(); }

  vx::test::TempFolder data_, config_;
  std::unique_ptr<vx::AudioDevice> device_;
  std::unique_ptr<vx::Runtime> runtime_;
};

}  // namespace game::test
