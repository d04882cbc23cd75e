// The first scene's run-long objects: created once with their catalogues, harmless again, and
// nothing at all when a catalogue is broken.
#include <fstream>

#include "engine/core/Scene.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::test {
namespace {

// Calls CreateRunLongObjects twice with a frame after each call. The second call must succeed, yet
// add no object and reset no state.
TEST_F(ServicesTest, RunLongObjectsAreCreatedOnceAndSurvive) {
  SetAuthoredDataFolder({});
  std::string error;
  ASSERT_TRUE(CreateRunLongObjects(&error)) << error;
  runtime_->Frame(1.0f / 30);
  vx::Scene& persistent = runtime_->persistentScene();
  // Both the number and the order of the roots are fixed here, so a new run-long object means
  // changing these lines.
  ASSERT_EQ(persistent.rootCount(), 4u);
  EXPECT_EQ(persistent.root(0)->name(), "Global");
  EXPECT_EQ(persistent.root(1)->name(), "TextManager");
  EXPECT_EQ(persistent.root(2)->name(), "SoundManager");
  EXPECT_EQ(persistent.root(3)->name(), "PlayCloudDataManager");
  ASSERT_TRUE(Global::inst);
  EXPECT_EQ(Global::inst->money, 30000);
  EXPECT_FALSE(TextManager::instance->GetText("UI_confirm").empty());
  EXPECT_FALSE(SoundManager::instance->sounds.empty());
  // The 7 is a marker: a Global created anew would show 30000 again.
  Global::inst->money = 7;
  ASSERT_TRUE(CreateRunLongObjects(&error));
  runtime_->Frame(1.0f / 30);
  EXPECT_EQ(persistent.rootCount(), 4u);
  EXPECT_EQ(runtime_->activeScene().rootCount(), 0u);
  EXPECT_EQ(Global::inst->money, 7);
}

TEST_F(ServicesTest, BrokenCatalogueCreatesNothing) {
  const auto dir = data_.path() / "authored";
  // Starts from a full copy of the real data, so the catalogue overwritten next is the one thing
  // wrong with the folder.
  std::filesystem::copy(std::filesystem::path(VX_SOURCE_DIR) / "data", dir);
  std::ofstream(dir / "texts.json") << R"({"texts":[{"id":"a","en":"A"}]})";
  SetAuthoredDataFolder(dir);
  std::string error;
  EXPECT_FALSE(CreateRunLongObjects(&error));
  // Sets the folder back before the checks, so the setting does not leak into later tests.
  SetAuthoredDataFolder({});
  EXPECT_NE(error.find("texts.json: texts[0].de: missing"), std::string::npos) << error;
  runtime_->Frame(1.0f / 30);
  // All four objects must be missing, not just the text manager whose catalogue is broken.
  EXPECT_EQ(runtime_->persistentScene().rootCount(), 0u);
  EXPECT_EQ(runtime_->activeScene().rootCount(), 0u);
  EXPECT_FALSE(Global::inst);
}

}  // namespace
}  // namespace game::test
