// LoadScene: the scene change behind the layouts' scene buttons — silence the old scene, put the
// loading overlay (the game state's `progressBar` template) under the object tagged "UI" and let
// it load the scene asynchronously.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LoadProgressBar;

class LoadScene : public vx::Component {
 public:
  // Stops all sounds, then ShowOverlay(scene).
  void GoToScene(const std::string& scene);
  // The overlay loading `scene` (without touching the sounds: the tour start and the beams use
  // this). While an overlay is already loading, that one is answered and nothing new starts.
  // Without a usable template the scene is loaded directly and nullptr answered.
  static LoadProgressBar* ShowOverlay(const std::string& scene);
};

}  // namespace game
