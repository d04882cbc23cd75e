// OptionsMenu: the options window — language, volumes, steering, click sounds, the desktop's
// display choices, the game-services views, share and website, delete-and-restart, and the
// developer panel behind ten taps. The game clock stands still while it is open; closing it
// relabels the control room's texts in the language chosen here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/GameLinks.h"

namespace game {

class OptionsMenu : public vx::Component {
 public:
  std::vector<vx::Ref<vx::GameObject>> englTexts, gerTexts;  // labels of one language only
  vx::Ref<vx::Animator> anim;                               // bool parameter "close"
  vx::Ref<vx::Toggle> steeringToggle;                       // on: tilt steering
  vx::Ref<vx::Toggle> clickSoundToggle;                     // on: click sounds
  vx::Ref<vx::GameObject> cheatPanel;                       // the hidden developer panel
  vx::Ref<vx::InputField> money, trips, visitedPlanets, beamTo;
  int cheatcounter = 0;

  vx::Ref<vx::GameObject> deleteButton;  // optional: hidden where the scene has no dialog to ask with
  vx::Ref<vx::Text> notice;              // optional: a short line after sharing or a failed link
  GameLinks links;

  // The game-services views: the live PlayCloudDataManager's screens; a test may put its own
  // hooks in front. With neither, the buttons say so on screen.
  static std::function<void()> showAchievementsHook, showLeaderboardHook;

  static constexpr float kOpenSeconds = 0.2f;   // unscaled: the opening animation, then the clock stops
  static constexpr float kCloseSeconds = 0.2f;  // unscaled: the closing animation, then the window goes
  static constexpr int kCheatTaps = 10;
  static constexpr int kLastPlanet = 53;

  void Start() override;
  void Update() override;  // the two animation ends (unscaled), the notice's time

  void StopTimeScale();
  void CloseWindow();
  void DestroyThis();  // removes the window and relabels the room's texts
  bool closing() const { return closing_; }

  void SetLanguage(int lang);
  void SetVolumeSFX(float v);
  void SetVolumeMusic(float v);
  void UseGyro(bool on);
  void ToggleClickSound(bool on);

  void LoadWebsite(const std::string& url);
  void Share();
  void OpenAchievment();
  void OpenHighscore();
  void DeleteCurrentSavegameAndRestart();

  void Cheat();
  void SetMoneyValue();
  void SetTripValue();
  void AddVisitedPlanets();
  void Beam();
  void ShowPlanetIds();

  // The whole number in `text` (an optional sign, digits, nothing else); false otherwise.
  static bool ParseWholeNumber(const std::string& text, int* out);

 private:
  void SetSlider(const char* name, float v);
  void ShowNotice(const std::string& textId, const std::string& fallback);
  void RefreshRoomTexts();
  float openLeft_ = kOpenSeconds;
  float closeLeft_ = 0;
  float noticeLeft_ = 0;
  bool closing_ = false;
  bool removed_ = false;  // a second window: it removed itself
};

}  // namespace game
