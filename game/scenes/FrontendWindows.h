// FrontendWindows: the builders of the windows opened over the room and the route — the options
// window and the rules window (prefabs "OptionsWindow", "RulesWindow"), the tutorial boxes of a
// scene, the rental offer, the pause menu and the frame-time overlay.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace game {

class WindowManager;

inline constexpr const char* kOptionsWindowPrefab = "OptionsWindow";
inline constexpr const char* kRulesWindowPrefab = "RulesWindow";

// Registers the two window prefabs.
void RegisterFrontendWindows();
// The canvas the options and rules windows open on ("MenuCanvas", above the dialog canvas).
vx::GameObject* BuildMenuCanvas();
// The tutorials authored for `scene` ("ControlRoom" or "Route") on their own canvas; `tabs` is
// the room's tab row (the "tabs" lock panel covers it), nullptr on the route.
void BuildTutorials(const std::string& scene, vx::GameObject* tabs);
// The rental offer under `parent`.
void BuildRentalWindow(vx::GameObject* parent);
// The booking window's rental offer opens and closes the rental window of the scene.
void WireRentalOffer();
// The frame-time overlay on its own canvas.
void BuildFpsOverlay();
// The route's pause menu: Escape / gamepad Start and a pause button open the options window.
void BuildPauseMenu(vx::GameObject* menuCanvas, vx::GameObject* buttonParent);

}  // namespace game
