// LoadingOverlay: the template the game state names as its progressBar — a dimmed full-screen
// panel with the progress circle and percentage, and a hidden notice for scenes not yet built.
#include "engine/core/Wiring.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadProgressBar.h"
#include "game/frontend/LocalizedText.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/UiKit.h"

namespace game {

using ui::UiRect;

void BuildLoadingOverlay(vx::GameObject& root) {
  root.AddComponent<vx::RectTransform>()->StretchToParent();
  auto* bar = root.AddComponent<LoadProgressBar>();

  // The dimming takes the pointer, so nothing behind it can be clicked during the load.
  vx::Image* dim = ui::MakePanel(&root, "loadingView", UiRect::Stretch(), ui::color::kBackgroundDim, false);
  dim->cornerRadius = 0;
  vx::Image* card = ui::MakePanel(dim->gameObject(), "LoadingPanel", UiRect::Centered({0, 0}, {520, 440}));
  vx::Arc* circle = ui::MakeArc(card->gameObject(), "circle", UiRect::Centered({0, 40}, {260, 260}), 20,
                                ui::color::kAccent, 1);
  vx::Text* percent = ui::MakeText(card->gameObject(), "progressText", "", ui::font::kHeading,
                                   vx::TextAnchor::MiddleCenter, UiRect::Centered({0, 40}, {220, 80}));
  percent->wrap = false;
  vx::Text* label = ui::MakeText(card->gameObject(), "loadingText", FrontendText("loadingText", "Loading …"),
                                 ui::font::kBody, vx::TextAnchor::MiddleCenter,
                                 UiRect::Centered({0, -160}, {460, 60}));
  label->color = ui::color::kTextDim;
  label->gameObject()->AddComponent<LocalizedText>()->textId = "loadingText";

  // Shown instead of the circle when the scene does not exist; the pointer passes through it.
  vx::Image* notice = ui::MakePanel(&root, "failedNotice", UiRect::At({0.5f, 0}, {0, 140}, {1200, 120}),
                                    ui::color::kPanelRaised);
  notice->raycastTarget = false;
  notice->outlineColor = ui::color::kHighlight;
  vx::Text* failed = ui::MakeText(notice->gameObject(), "failedText", "", ui::font::kBody,
                                  vx::TextAnchor::MiddleCenter, UiRect::Stretch(ui::space::kPad, 0, ui::space::kPad, 0));
  notice->gameObject()->SetActive(false);

  bar->circle = circle;
  bar->progressText = percent;
  bar->loadingView = dim->gameObject();
  bar->failedNotice = notice->gameObject();
  bar->failedText = failed;
  VX_REQUIRE(bar, circle);
  VX_REQUIRE(bar, progressText);
  VX_REQUIRE(bar, loadingView);
  VX_REQUIRE(bar, failedNotice);
  VX_REQUIRE(bar, failedText);
}

}  // namespace game
