// GameOverScene: the scene "GameOver" — the wrecked bus in space, the reason in large type,
// the final statistics, the support text and the buttons to restart, share and visit the site.
#pragma once

#include "engine/core/SceneManager.h"

namespace game {

inline constexpr const char* kGameOverSceneName = "GameOver";

void RegisterGameOverScene();
void BuildGameOverScene(vx::SceneBuild& b);

}  // namespace game
