// CameraIntro: language choice, intro music and the hand-over to the start scene.
#include "game/frontend/CameraIntro.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

// Applies the stored language when the intro opens, plays its music and hands over to the menu.
// SetLanguage checks, stores and applies a language in one go, so the setting, the text catalogue
// and the visible labels stay in step.
void CameraIntro::Start() { SetLanguage(vx::PlayerPrefs::GetInt(TextManager::kLanguageKey, 0)); }

void CameraIntro::SetLanguage(int lang) {
  if (lang != 0 && lang != 1) {
    vx::Log::Warning("CameraIntro: stored language ", lang, " is unknown; using English");
    lang = 0;
  }
  // Written after the correction, so a stored 7 becomes 0 and does not raise the warning again at
  // the next start.
  vx::PlayerPrefs::SetInt(TextManager::kLanguageKey, lang);
  if (TextManager* texts = TextManager::instance.Get()) texts->SetCurrentLanguage(lang);
  for (const auto& label : englTexts)
    if (vx::GameObject* go = label.Get()) go->SetActive(lang == 0);
  for (const auto& label : gerTexts)
    if (vx::GameObject* go = label.Get()) go->SetActive(lang == 1);
}

void CameraIntro::StartIntroMusic() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySound("Intro");
}

void CameraIntro::StartMenu() {
  if (Global* global = Global::inst.Get()) global->Menu();
}

void CameraIntro::OnDestroy() {
  if (SoundManager* sounds = SoundManager::instance.Get()) {
    // The stop has to come first, or it would silence the "Start" sound as well.
    sounds->StopAllSounds();
    sounds->PlaySound("Start");
  }
}

}  // namespace game
