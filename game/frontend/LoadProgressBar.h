// LoadProgressBar: the loading overlay's behaviour — loads a scene asynchronously and shows its
// progress on an arc and as a percentage until the new scene replaces the old one (and with it
// the overlay). A scene that does not exist turns the overlay into a short notice.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Text.h"

namespace game {

class LoadProgressBar : public vx::Component {
 public:
  vx::Ref<vx::Arc> circle;          // sweep in degrees shows the progress (0..360)
  vx::Ref<vx::Text> progressText;   // the percentage
  vx::Ref<vx::GameObject> loadingView;   // dimming, circle and text: hidden when the load fails
  vx::Ref<vx::GameObject> failedNotice;  // shown instead, with failedText, then the overlay goes
  vx::Ref<vx::Text> failedText;
  float noticeSeconds = 3.0f;       // unscaled: windows that stop the clock must not freeze it

  void Start() override;  // circle sweep = 1 degree
  // Starts the loading sequence for `scene` on this overlay (ignored while one runs).
  void StartScene(const std::string& scene);
  // The loading sequence: begin the load, then once per frame show progress until it is done.
  vx::Sequence LoadAsyncScene(std::string scene);

  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  const std::shared_ptr<vx::AsyncOperation>& operation() const { return operation_; }

 private:
  void ShowProgress(float progress);
  void ShowFailure(const std::string& scene);
  std::shared_ptr<vx::AsyncOperation> operation_;
  bool loading_ = false;
  bool failed_ = false;
  char percent_[16] = {};
};

}  // namespace game
