// AchievementToast: the notice that slides in at the top of the screen when an achievement
// unlocks, stays a few seconds and slides out again (unscaled time: it also runs while the
// options window holds the clock).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class RectTransform;
}

namespace game {

struct AchievementInfo;

class AchievementToast : public vx::Component {
 public:
  static constexpr float kSlide = 0.35f, kHold = 3.5f;
  static AchievementToast* Show(const AchievementInfo& info);  // stacked below toasts still shown

  void Update() override;
  float age() const { return age_; }

 private:
  vx::Ref<vx::RectTransform> panel_;
  float age_ = 0;
  float restY_ = -28;
};

}  // namespace game
