// ContentWindow: sizes its own rectangle and moves its scroll bar.
#include "game/shell/ContentWindow.h"

#include "engine/ui/RectTransform.h"

namespace game {

void ContentWindow::Start() { SetHeight(standardHeight); }

void ContentWindow::SetHeight(float height) {
  if (auto* rt = vx::RectTransform::Of(gameObject())) rt->SetHeight(height);
}

void ContentWindow::ScrollToTop() {
  if (vx::Scrollbar* bar = scrollbar.Get()) bar->SetValue(1);
}

}  // namespace game
