// A runtime with fresh folders, the null audio driver, and helpers for the two catalogues.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "tests/engine/storage/TempFolder.h"

namespace game::test {

// Gives each test its own folders and runtime. The two helpers build a manager around a catalogue
// made by the test, without the creation code of the game.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folders and stored settings are redirected before the runtime exists, so nothing it creates
    // touches the user's own files.
    vx::Folders::SetDataFolder(data_.path());
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Log::SetStderrEnabled(false);
    runtime_ = std::make_unique<vx::Runtime>();
  }
  void TearDown() override {
    // The runtime goes first, while the temporary folders are still set, in case objects use them
    // as they shut down.
    runtime_.reset();
    vx::PlayerPrefs::ResetForTests(config_.path());
    vx::Folders::SetDataFolder({});
    vx::Log::SetStderrEnabled(true);
  }
  TextManager* MakeTexts(std::vector<TextEntry> entries, int authoredLanguage = 0, const char* name = "TextManager") {
    vx::GameObject* go = vx::GameObject::Create(name);
    // The object stays inactive while it is filled. Set-up therefore runs at SetActive(true), with
    // entries and authored language already in place.
    go->SetActive(false);
    auto* t = go->AddComponent<TextManager>();
    t->textEntries = std::move(entries);
    t->currentLanguage = authoredLanguage;
    go->SetActive(true);
    return t;
  }
  SoundManager* MakeSounds(std::vector<Sound> sounds, const char* name = "SoundManager") {
    vx::GameObject* go = vx::GameObject::Create(name);
    go->SetActive(false);
    auto* s = go->AddComponent<SoundManager>();
    s->sounds = std::move(sounds);
    go->SetActive(true);
    return s;
  }

  vx::test::TempFolder data_, config_;
  std::unique_ptr<vx::Runtime> runtime_;
};

}  // namespace game::test
