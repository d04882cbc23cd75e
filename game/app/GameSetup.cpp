// The game's registrations, one call per subsystem as they come in.
#include "game/app/GameSetup.h"

#include "engine/platform/SceneConsoleCommands.h"
#include "engine/platform/UiConsoleCommands.h"
#include "engine/platform/UiLayoutCheck.h"
#include "game/app/GameConsoleCommands.h"
#include "game/scenes/ControlRoomScene.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/RouteScenes.h"

namespace game {

// Calls the registration function of each subsystem, so that main can check --scene against the
// registered names and then load either that scene or, when none is given, the one
// DefaultFirstScene returns.
void RegisterGame() {
  vx::RegisterUiConsoleCommands();
  vx::RegisterSceneConsoleCommands();
  vx::RegisterLayoutConsoleCommand();
  RegisterStateConsoleCommands();
  RegisterControlRoomScene();
  RegisterFrontendScenes();
  RegisterRouteScenes();
  RegisterGameOverScene();
}

std::string DefaultFirstScene() { return kIntroSceneName; }

}  // namespace game
