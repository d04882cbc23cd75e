// GameOver: the reset on entry and the three actions of the screen.
#include "game/frontend/GameOver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/SoundManager.h"
#include "game/shell/GameText.h"
#include "game/state/Global.h"

namespace game {
void GameOver::Start() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySound("Intro");
  Global* global = Global::inst.Get();
  if (!global) {
    vx::Log::Warning("GameOver: no game state; nothing to show or reset");
    return;
  }
  // The labels are filled before the reset: they show the company that was lost.
  if (vx::Text* r = reason.Get())
    // Reached without a reason (a direct load), a blank headline would read as a broken screen.
    r->text = global->gameOverReason.empty() ? TxtOr("gameOverNoReason", "Your company has closed.")
                                             : global->gameOverReason;
  if (vx::Text* r = result.Get())
    r->text = Txt("trips") + std::to_string(global->trips) + "  " + Txt("visitedPlanets") +
              std::to_string(global->GetVisitedPlanetsCount());
  if (vx::Text* s = support.Get()) s->text = Txt("support");
  global->BasePrefs();
  global->SaveCurrentGame();
  if (vx::Text* n = notice.Get()) n->gameObject()->SetActive(false);
}

void GameOver::Update() {
  if (noticeLeft_ <= 0) return;
  noticeLeft_ -= vx::Time::unscaledDeltaTime();
  if (noticeLeft_ <= 0)
    if (vx::Text* n = notice.Get()) n->gameObject()->SetActive(false);
}

void GameOver::Restart() {
  if (Global* global = Global::inst.Get()) global->DeleteSavedGame();
  if (SoundManager* sounds = SoundManager::instance.Get()) {
    sounds->StopAllSounds();
    sounds->PlaySound("Start");
  }
}

void GameOver::Share() {
  if (const auto notice = GameLinks::NoticeAfterSharing(links.ShareRecommendation()))
    ShowNotice(notice->textId, notice->fallback);
}

void GameOver::LoadWebsite(const std::string& url) {
  if (!vx::DeviceServices::Get().OpenUrl(url)) ShowNotice("websiteFailed", "The website could not be opened");
}

void GameOver::ShowNotice(const std::string& textId, const std::string& fallback) {
  vx::Text* n = notice.Get();
  if (!n) return;
  n->text = TxtOr(textId, fallback);
  n->gameObject()->SetActive(true);
  noticeLeft_ = kNoticeSeconds;
}

}  // namespace game
