// FrontendScenes: the intro scene, the title screen "Start" and the loading overlay template,
// registered by name. The builders live in IntroScene.cpp, StartScene.cpp and LoadingOverlay.cpp.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

inline constexpr const char* kIntroSceneName = "Intro";
inline constexpr const char* kStartSceneName = "Start";
inline constexpr const char* kLoadingOverlayName = "LoadingOverlay";  // the game state's progressBar

// Registers the two scenes and the overlay template.
void RegisterFrontendScenes();

void BuildIntroScene(vx::SceneBuild& b);
void BuildStartScene(vx::SceneBuild& b);
void BuildLoadingOverlay(vx::GameObject& root);

// The catalogue text of `id` in the current language, or `fallback` when there is none.
std::string FrontendText(const std::string& id, const std::string& fallback);
// The catalogue text of `id` in language `lang` (0 English, 1 German), or `fallback`.
std::string FrontendTextIn(const std::string& id, int lang, const std::string& fallback);
// An orange bar along the bottom of a language button ("activeMarker"): shown while that
// language is the current one.
vx::GameObject* LanguageMarker(vx::GameObject* button);
// The developer's direct-start menu on the title screen (the "--dev" switch); off for players.
void SetDeveloperShortcuts(bool on);
bool DeveloperShortcuts();
// Sets the game state's overlay template to ours unless one is authored already.
void EnsureLoadingOverlayTemplate();

}  // namespace game
