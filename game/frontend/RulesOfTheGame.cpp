// RulesOfTheGame: texts, the clock while open, and the tutorials' reset.
#include "game/frontend/RulesOfTheGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frontend/OptionsMenu.h"
#include "game/services/TextManager.h"
#include "game/shell/GameText.h"
#include "game/shell/Retire.h"

namespace game {

// Shows the how-to-play texts and holds the game clock at zero while they are read. Update runs
// two countdowns: the opening one ends in StopTimeScale, and the closing one, started by Close,
// ends in DestroyWindow. ResetInGameTutorial takes another way out and loads the start scene
// directly.
void RulesOfTheGame::Start() {
  anim = gameObject()->GetComponent<vx::Animator>();
  if (vx::FindObjectsOfType<OptionsMenu>().size() > 1) {
    removed_ = true;
    Retire(gameObject());
    return;
  }
  SetLanguage(Language());
  SetText();
}

void RulesOfTheGame::Update() {
  const float dt = vx::Time::unscaledDeltaTime();
  // The closing_ test matters when Close comes early: closed after 0.1 s, the opening countdown
  // would otherwise run out 0.1 s later and stop the clock again.
  if (openLeft_ > 0 && !closing_) {
    openLeft_ -= dt;
    if (openLeft_ <= 0) StopTimeScale();
  }
  if (closing_ && closeLeft_ > 0) {
    closeLeft_ -= dt;
    if (closeLeft_ <= 0) DestroyWindow();
  }
}

void RulesOfTheGame::SetLanguage(int lang) {
  vx::PlayerPrefs::SetInt("Lang", lang);
  // The catalogue switches before SetText, so the labels are looked up in the new language.
  if (TextManager* tm = TextManager::instance.Get()) tm->SetCurrentLanguage(lang);
  SetText();
}

void RulesOfTheGame::SetText() {
  if (vx::Text* h = headline.Get()) h->text = Txt("howToPlayHeadline");
  if (vx::Text* t = text.Get()) t->text = Txt("howToPlay");
  if (vx::Text* r = tutReset.Get()) r->text = Txt("tutReset");
}

void RulesOfTheGame::StopTimeScale() { vx::Time::SetTimeScale(0); }

void RulesOfTheGame::Close() {
  vx::Time::SetTimeScale(1);
  if (vx::Animator* a = anim.Get()) a->SetBool("close", true);
  // A repeated press must not refill closeLeft_, or the window would stay longer with every press.
  if (closing_) return;
  closing_ = true;
  closeLeft_ = kCloseSeconds;
}

void RulesOfTheGame::DestroyWindow() {
  if (removed_) return;
  removed_ = true;
  Retire(gameObject());
}

void RulesOfTheGame::ResetInGameTutorial() {
  // Tutorial::Start runs a box only when its stored state is "no".
  for (const char* key : {"TutorialControlroom3", "TutorialControlroom2", "TutorialControlroom1", "TutorialRoute"})
    vx::PlayerPrefs::SetString(key, "no");
  // This path skips Close, so the clock stopped by StopTimeScale has to be set going here.
  vx::Time::SetTimeScale(1);
  vx::SceneManager::LoadScene("Start");
}

}  // namespace game
