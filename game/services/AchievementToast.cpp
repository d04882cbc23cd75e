// AchievementToast: eased slide in, hold, slide out, gone.
#include "game/services/AchievementToast.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/ServicesUi.h"

namespace game {

namespace {
// Builds a banner for one unlocked achievement and moves it by its age alone: down from above the
// screen, a pause, back up, then its whole canvas is destroyed. Show places it and picks the
// language once; Update does the rest each frame without any call from outside. Heights are
// offsets from the top edge, negative ones lying below it.
constexpr float kHeight = 124;
constexpr float kHidden = kHeight + 40;  // above the top edge
}  // namespace

AchievementToast* AchievementToast::Show(const AchievementInfo& info) {
  using UI = ServicesUi;
  const int lang = AchievementCatalogue::Language();
  // Counted before the new toast is added, so that it does not count itself.
  const auto live = vx::FindObjectsOfType<AchievementToast>();
  vx::GameObject* root = UI::Canvas("AchievementToast", 950);
  auto* toast = root->AddComponent<AchievementToast>();
  // Each toast still alive pushes the new one down by its height plus a gap of 14: with two alive
  // it rests at -28 - 138 * 2 = -304.
  toast->restY_ = -28.0f - (kHeight + 14) * static_cast<float>(live.size());
  vx::Image* panel = UI::Panel(root, "panel", {0.5f, 1}, {0, kHidden}, {820, kHeight}, UI::kPanel, 22, true);
  panel->raycastTarget = false;  // a notice: the pointer goes through to the game
  panel->outlineColor = UI::kGold;
  vx::Image* icon = UI::Panel(panel->gameObject(), "icon", {0, 0.5f}, {18, 0}, {88, 88}, info.color, 44);
  icon->raycastTarget = false;
  icon->outlineWidth = 3;
  icon->outlineColor = UI::kGold;
  UI::Label(icon->gameObject(), "glyph", info.glyph, info.glyph.size() > 2 ? 30 : 38, vx::TextAnchor::MiddleCenter,
            {0.5f, 0.5f}, {0, 0}, {88, 88}, UI::kDark, true);
  UI::Label(panel->gameObject(), "headline", AchievementCatalogue::Text("unlockedToast"), 26, vx::TextAnchor::MiddleLeft,
            {0, 1}, {128, -14}, {660, 40}, UI::kGold, true);
  UI::Label(panel->gameObject(), "name", info.name[lang], 38, vx::TextAnchor::MiddleLeft, {0, 0}, {128, 16},
            {670, 56}, UI::kText, true);
  toast->panel_ = vx::RectTransform::Of(panel->gameObject());
  return toast;
}

void AchievementToast::Update() {
  age_ += vx::Time::unscaledDeltaTime();
  vx::RectTransform* rt = panel_.Get();
  if (!rt) return;
  // Fast start, soft stop: halfway through the time (0.5) the way is already 0.875 done. The clamp
  // holds the end position when a long frame overshoots.
  auto ease = [](float t) { t = std::clamp(t, 0.0f, 1.0f); return 1 - (1 - t) * (1 - t) * (1 - t); };
  float y = restY_;
  // At half of kSlide a first toast stands at 164 - 192 * 0.875 = -4.
  if (age_ < kSlide) y = kHidden + (restY_ - kHidden) * ease(age_ / kSlide);
  else if (age_ > kSlide + kHold) y = restY_ + (kHidden - restY_) * ease((age_ - kSlide - kHold) / kSlide);
  rt->anchoredPosition.y = y;
  // Slide, hold and slide add up to 4.2 seconds. Destroying the game object takes the canvas and
  // all its children along.
  if (age_ > 2 * kSlide + kHold) vx::Destroy(gameObject());
}

}  // namespace game
