// LoadProgressBar: the polling loading sequence and the notice for a scene that is not there.
#include "game/frontend/LoadProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/services/TextManager.h"

namespace game {

void LoadProgressBar::Start() {
  if (vx::Arc* arc = circle.Get()) arc->SetSweep(1);
}

void LoadProgressBar::StartScene(const std::string& scene) {
  if (loading_) return;
  StartSequence(LoadAsyncScene(scene));
}

vx::Sequence LoadProgressBar::LoadAsyncScene(std::string scene) {
  loading_ = true;
  operation_ = vx::SceneManager::LoadSceneAsync(scene);
  while (!operation_->isDone()) {
    ShowProgress(operation_->progress());
    co_await vx::NextFrame();
  }
  loading_ = false;
  if (!operation_->failed()) co_return;  // the new scene is active and the overlay gone with the old one
  ShowFailure(scene);
  co_await vx::RealSeconds{noticeSeconds};
  vx::Destroy(gameObject());
}

void LoadProgressBar::ShowProgress(float progress) {
  // Whole percent: a fraction like 33.333336 % only flickers and clips the label. Rounded, but an
  // unfinished load never claims 100 %.
  long whole = std::lround(progress * 100.0f);
  if (progress < 1.0f) whole = std::min(whole, 99L);
  std::snprintf(percent_, sizeof percent_, "%ld%%", whole);
  if (vx::Text* t = progressText.Get()) {
    if (t->text != percent_) t->text = percent_;
  }
  if (vx::Arc* arc = circle.Get()) arc->SetSweep(progress * 360.0f);
}

void LoadProgressBar::ShowFailure(const std::string& scene) {
  failed_ = true;
  vx::Log::Warning("LoadProgressBar: the scene \"", scene, "\" is not built yet; staying in \"",
                   vx::SceneManager::activeSceneName(), "\"");
  if (vx::GameObject* view = loadingView.Get()) view->SetActive(false);
  if (vx::Text* t = failedText.Get()) {
    const std::string* text = nullptr;
    if (TextManager* texts = TextManager::instance.Get()) text = &texts->GetText("sceneUnderConstruction");
    t->text = text && !text->empty() ? *text : "This part of the galaxy is still under construction.";
  }
  if (vx::GameObject* notice = failedNotice.Get()) notice->SetActive(true);
}

}  // namespace game
