// LanguageMarker: the bar that shows which language button is the current language.
#include "engine/ui/Image.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/UiKit.h"

namespace game {

vx::GameObject* LanguageMarker(vx::GameObject* button) {
  vx::Image* bar = ui::MakePanel(button, "activeMarker",
                                 ui::UiRect{{0.2f, 0}, {0.8f, 0}, {0.5f, 0}, {0, 6}, {0, 5}}, ui::color::kHighlight, false);
  bar->cornerRadius = 2.5f;
  bar->raycastTarget = false;
  return bar->gameObject();
}

}  // namespace game
