// GameOver: the game-over screen's behaviour — shows why the company ended and what it
// achieved, resets and saves the game at once so the lost company cannot be continued, and
// offers a restart, a shared recommendation and the website.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceServices.h"
#include "game/frontend/GameLinks.h"

namespace vx {
class Text;
}

namespace game {

class GameOver : public vx::Component {
 public:
  vx::Ref<vx::Text> reason;   // the reason text set by whoever ended the game
  vx::Ref<vx::Text> result;   // the final statistics
  vx::Ref<vx::Text> support;  // the support text
  vx::Ref<vx::Text> notice;   // a short line after sharing or a failed link; hidden otherwise
  GameLinks links;            // the store link of the recommendation

  static constexpr float kNoticeSeconds = 3.5f;  // unscaled: the screen may run at time scale 0

  // Sound "Intro", the labels from the state before the reset, then reset and save.
  void Start() override;
  void Update() override;  // hides the notice when its time is up

  // Resets and saves once more (as deleting the save does) and loads "Start" with its music.
  void Restart();
  // Shares the recommendation; tells the player on screen where it went.
  void Share();
  // Opens `url` in the browser when it is a plain http(s) address; says so on screen otherwise.
  void LoadWebsite(const std::string& url);

 private:
  void ShowNotice(const std::string& textId, const std::string& fallback);
  float noticeLeft_ = 0;
};

}  // namespace game
