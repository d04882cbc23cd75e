// A runtime with fresh data and config folders and a Global filled from the authored catalogues.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/state/Global.h"
#include "tests/engine/storage/TempFolder.h"

namespace game::test {

inline const std::filesystem::path kDataDir = std::filesystem::path(VX_SOURCE_DIR) / "data";
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kPlanetCount = 54;  // the star map's catalogue, which lives above game/state

// A Global whose catalogues are loaded before its set-up, as the first scene does it.
inline Global* MakeGlobal(const std::string& name = "Global") {
  vx::GameObject* go = vx::GameObject::Create(name);
  go->SetActive(false);
  auto* g = go->AddComponent<Global>();
  g->planetCount = kPlanetCount;
  std::string error;
  EXPECT_TRUE(g->LoadCatalogues(kDataDir, &error)) << error;
  go->SetActive(true);
  return g;
}

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::Folders::SetDataFolder(data_.path());
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Log::SetStderrEnabled(false);
    Global::developmentEnvironment = true;
    runtime_ = std::make_unique<vx::Runtime>();
  }
  void TearDown() override {
    runtime_.reset();
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Folders::SetDataFolder({});
    vx::Log::SetStderrEnabled(true);
  }
  // A started Global (set-up, starting values, local file loaded).
  Global* Started() {
    Global* g = MakeGlobal();
    runtime_->Frame(kFrame);
    return g;
  }
  std::filesystem::path SavePath() const { return data_.path() / "savegame.txt"; }
  std::string ReadSave() const { return vx::ReadWholeFile(SavePath(), nullptr).value_or("<no file>"); }
  void WriteSave(const std::string& text) const { ASSERT_TRUE(vx::WriteFileAtomic(SavePath(), text, nullptr)); }

  vx::test::TempFolder data_, config_;
  std::unique_ptr<vx::Runtime> runtime_;
};

}  // namespace game::test
