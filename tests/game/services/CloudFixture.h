// A runtime with fresh folders, a started Global, the game-services identifiers, a "Start" scene
// to go back to, and a PlayCloudDataManager talking to the services a test gives it.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/state/Global.h"
#include "game/state/SaveGame.h"
#include "tests/engine/storage/TempFolder.h"

namespace game::test {

class CloudTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  void SetUp() override {
    vx::Folders::SetDataFolder(data_.path());
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Log::SetStderrEnabled(false);
    Global::developmentEnvironment = false;
    const auto file = std::filesystem::path(VX_SOURCE_DIR) / "data" / "gameservices.json";
    std::string error;
    ASSERT_TRUE(GPGSIds::Load(file, &error)) << error;
    ASSERT_TRUE(AchievementCatalogue::Load(file, &error)) << error;
    StartRuntime();
  }
  void TearDown() override {
    runtime_.reset();
    PlayCloudDataManager::UseServices(nullptr);
    Global::developmentEnvironment = true;
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Folders::SetDataFolder({});
    vx::Log::SetStderrEnabled(true);
  }
  void StartRuntime() {
    runtime_.reset();
    runtime_ = std::make_unique<vx::Runtime>();
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
    vx::SceneManager::RegisterScene("Elsewhere", [](vx::SceneBuild&) {});
    vx::SceneManager::LoadScene("Elsewhere");
    runtime_->Frame(kFrame);
  }
  // A started Global (starting values) and then the manager, as the first scene makes them.
  Global* StartGame(std::shared_ptr<GameServices> services) {
    vx::GameObject* go = vx::GameObject::Create("Global");
    go->SetActive(false);
    global_ = go->AddComponent<Global>();
    std::string error;
    EXPECT_TRUE(global_->LoadCatalogues(std::filesystem::path(VX_SOURCE_DIR) / "data", &error)) << error;
    go->SetActive(true);
    PlayCloudDataManager::UseServices(std::move(services));
    manager_ = vx::GameObject::Create("PlayCloudDataManager")->AddComponent<PlayCloudDataManager>();
    return global_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame(kFrame);
  }
  // The save text of the starting values with other cash and trips.
  std::string SaveText(int money, int trips = 0) {
    Global* g = global_;
    const int m = g->money, t = g->trips;
    g->money = money;
    g->trips = trips;
    std::string text = SaveGame::ToText(*g);
    g->money = m;
    g->trips = t;
    return text;
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

  vx::test::TempFolder data_, config_;
  std::unique_ptr<vx::Runtime> runtime_;
  Global* global_ = nullptr;
  PlayCloudDataManager* manager_ = nullptr;
};

}  // namespace game::test
